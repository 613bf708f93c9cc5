#pragma once

#include "engine/Delegate.h"
#include "engine/scene/Component.h"

/// Plays a short sequence of shots: each child with a canvas group is one shot, in order, fading in over the one
/// before and out as the next comes; the last one stays. When the sequence reaches its end it calls `onEnd`.
class SequenceDirector : public engine::Component {
public:
    /// Seconds from the first shot to the end.
    float duration = 10;
    float frameRate = 60;
    /// Of a shot's slice, the part it takes to fade in.
    float crossFade = 0.2f;
    bool playOnAwake = false;
    engine::Delegate<> onEnd;

    float Duration() const { return duration; }
    float FrameLength() const { return 1 / (frameRate > 0 ? frameRate : 60); }
    float Time() const { return time; }
    bool Playing() const { return playing; }

    void Play();
    void Pause() { playing = false; }
    /// Poses every shot as it stands at `seconds`.
    void Evaluate(float seconds);

    void Start() override;
    void Update() override;

private:
    float time = 0;
    bool playing = false;
    bool ended = false;
};
