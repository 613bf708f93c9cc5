#pragma once

#include "engine/async/Task.h"

#include <functional>

/// The two rankings as the workshop's buttons open them. The ranking panels install their openers; until then a
/// button only notes in the log that there is no board.
namespace UgcLeaderboards {

inline std::function<engine::Task<>()> mobilePlayerOpener;
inline std::function<engine::Task<>()> creatorOpener;

engine::Task<> ShowMobilePlayerLeaderboard();
engine::Task<> ShowCreatorLeaderboard();

} // namespace UgcLeaderboards
