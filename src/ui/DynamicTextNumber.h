#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Label.h"

#include <climits>
#include <string>

/// An integer on a label that counts to each new value instead of jumping, with a punch of the label's scale.
class DynamicTextNumber : public engine::Component {
public:
    engine::Handle<engine::Label> label;
    bool enableValueTween = true;
    bool enableScaleTween = true;
    float scaleTarget = 1.1f;

    /// Counts from the number the label shows now; the larger the new value, the longer it takes, from
    /// `minDuration` at 0 to `maxDuration` at 100 and above. `sfx`, when not empty, ticks once for each number shown.
    /// Ends when the count does, or at once when a later count or `StopTweens` takes over.
    engine::Task<> UpdateValue(int newValue, float minDuration, float maxDuration, std::string sfx = {});
    /// Shows `value` at once.
    void SilentSet(int value);
    /// Stops the count and the punch where they stand.
    void StopTweens();

    engine::Label* Label();
    int TargetValue() const { return targetValue; }

    void Awake() override { Label(); }

private:
    void show(int value);

    int localValue = 0;
    int targetValue = 0;
    int lastDisplayedValue = INT_MIN;
    engine::Tween valueTween;
    engine::Tween scaleTween;
    int count = 0;
};

/// An older counter: grows the label, counts, and shrinks it back, as one sequence.
class TextEffectBehaviour : public engine::Component {
public:
    /// The sequence, or none when there is no label to count on.
    std::optional<engine::Sequence> SetToValue(int from, int to, float time);
    /// Jumps to the end value at once.
    void Finish();

    void Awake() override;

private:
    engine::Handle<engine::Label> label;
    std::optional<engine::Sequence> tween;
    int curNum = 0;
    int finalNum = 0;
};
