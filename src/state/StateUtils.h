#pragma once

#include "engine/async/Task.h"

#include <string>
#include <typeinfo>
#include <vector>

/// The shared functions that change the progress record.
namespace Utils {

/// Marks chapters and memories available again for a player who has finished the game: 0 applied and saved,
/// 1 missing or bad arguments, 2 the game is not cleared yet. ["all"] opens every replay; [switch, cell] or
/// [switch, "all"] for a story switch opens one cell or all of them.
int TryApplyReplayCommand(const std::vector<std::string>* replayArgs);
/// After a replay code took: the title again, on its night side, where the replays it opened wait. Starts the
/// change of scene and completes at once.
engine::Task<> ReloadTitleAfterReplayAsync();

/// "<sprite=0>x16 <sprite=29>x5": each reward above 0, in that order.
std::string BuildAdRewardDesc(int staReward, int pieceReward, int smallPieceReward);
/// Adds the rewards without a cap, turns whole pieces of small pieces into pieces, and saves when asked.
void GrantAdRewards(int staReward, int pieceReward, int smallPieceReward, bool save);

/// The class name as written in the source ("NtpTimeProvider"), for logs.
std::string TypeName(const std::type_info& type);

} // namespace Utils
