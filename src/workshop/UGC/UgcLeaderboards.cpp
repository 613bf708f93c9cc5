/*
 * Opens a ranking through whichever opener is installed at the time of the click.
 */
#include "workshop/UGC/UgcLeaderboards.h"

#include "engine/Log.h"

namespace UgcLeaderboards {

namespace {

// The opener is taken by value, so the running task keeps its own copy if the global one is
// replaced.
engine::Task<> Open(std::function<engine::Task<>()> opener, const char* board) {
    if (!opener) {
        engine::Log::Warning("[Leaderboard] no {} board to open", board);
        co_return;
    }
    co_await opener();
}

} // namespace

engine::Task<> ShowMobilePlayerLeaderboard() {
    return Open(mobilePlayerOpener, "player");
}

engine::Task<> ShowCreatorLeaderboard() {
    return Open(creatorOpener, "creator");
}

} // namespace UgcLeaderboards
