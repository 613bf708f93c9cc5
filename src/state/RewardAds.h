#pragma once

#include "engine/async/Task.h"
#include "state/SheetConfig/InventoryConfig.h"

#include <string>

enum class RewardAdPurpose { StaminaRefill = 0, StageClearStamina = 1, HintUnlock = 2 };

/// Tops up stamina and pieces with rewarded ads. Result words: "Done" (earned and granted), "Cancel" (the player
/// gave up waiting), "Failed" (no reward; the player was told), "No" (offer declined or notice closed).
namespace Utils {

/// Offers the rewards, runs an ad and grants them.
engine::Task<std::string> ShowResAddAd(int requiredAmount, int staReward, int pieceReward, int smallPieceReward,
                                       RewardAdPurpose purpose, bool save, bool confirm);
/// The stamina top-up: 16 stamina and the current ad small-piece reward.
engine::Task<std::string> ShowResAddSta(int requiredAmount, bool save);
/// What a screen calls when the player lacks a resource.
engine::Task<std::string> ShowInsufficientResourceUI(ResTokenType res, int requiredAmount);

} // namespace Utils
