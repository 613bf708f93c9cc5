#pragma once

#include "engine/async/Task.h"

/// The panel named "RewardUI" that counts granted small pieces up toward the next piece.
class IRewardProgressPanel {
public:
    virtual ~IRewardProgressPanel() = default;
    /// Counts up from `startCount` small pieces by `amount`, opening the box for every piece earned on the way.
    virtual engine::Task<> PlayReward(int startCount, int amount, float showDuration, float toastDuration,
                                      float hideDuration) = 0;
};
