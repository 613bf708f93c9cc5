/*
 * Holds the offered options and the index picked, which `Choose` sets and the waiting script polls
 * for.
 */
#include "novel/text/ChoiceHandler.h"

#include "engine/async/Waits.h"

namespace novel {

void ChoiceHandler::Add(ChoiceOption option) {
    options.push_back(std::move(option));
    if (onOptionsChanged)
        onOptionsChanged();
}

bool ChoiceHandler::Choose(std::size_t index) {
    // The first pick stands until `Clear`, so a second click cannot change it.
    if (index >= options.size() || chosen)
        return false;
    chosen = index;
    return true;
}

void ChoiceHandler::Clear() {
    options.clear();
    chosen.reset();
    if (onOptionsChanged)
        onOptionsChanged();
}

engine::Task<ChoiceOption> ChoiceHandler::WaitForChoice(engine::CancellationToken token) {
    co_await engine::WaitUntil([this] { return chosen.has_value(); }, token);
    // Copied out, since `Clear` destroys the stored options.
    auto option = options.at(*chosen);
    Clear();
    co_return option;
}

} // namespace novel
