#pragma once

#include "novel/script/Command.h"

#include <optional>
#include <string>
#include <vector>

namespace novel {

/// One option of a choice as the story log keeps it.
struct BacklogChoice {
    std::string summary;
    bool selected = false;
    friend bool operator==(const BacklogChoice&, const BacklogChoice&) = default;
};

/// The story log: the player adds every printed line and the options of every choice once one is picked.
class IBacklog {
public:
    virtual ~IBacklog() = default;
    /// A new line. `spot` is where it was printed, for going back to it; `voicePath` empty for none.
    virtual void AddMessage(std::string text, std::string authorId, std::string authorName,
                            std::optional<PlaybackSpot> spot, std::string voicePath) = 0;
    /// More text of the newest line.
    virtual void AppendMessage(std::string text, std::string voicePath) = 0;
    virtual void AddChoice(const std::vector<BacklogChoice>& choices) = 0;
    virtual void Clear() = 0;
};

} // namespace novel
