#pragma once

#include "novel/script/Command.h"

#include "engine/async/CompletionSource.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace novel {

/// One option offered to the player. `onChosen` runs in the player when it is picked.
struct ChoiceOption {
    std::string text;
    PlaybackSpot spot;
    std::function<engine::Task<>(ScriptPlayer&)> onChosen;
};

/// Collects the options of consecutive `choice` commands and hands the player's pick back to the script. The
/// choice panel shows `Options()` and calls `Choose`.
class ChoiceHandler {
public:
    void Add(ChoiceOption option);
    const std::vector<ChoiceOption>& Options() const { return options; }
    bool HasOptions() const { return !options.empty(); }
    /// Ends the wait of the player with that option. False for an index that is not offered.
    bool Choose(std::size_t index);
    /// Waits for the pick; the options are cleared once one is taken.
    engine::Task<ChoiceOption> WaitForChoice(engine::CancellationToken token);
    void Clear();
    std::function<void()> onOptionsChanged;

private:
    std::vector<ChoiceOption> options;
    std::optional<std::size_t> chosen;
};

} // namespace novel
