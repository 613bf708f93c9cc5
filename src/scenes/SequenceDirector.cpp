/*
 * Turns one clock into the alphas of all shots. `Update` advances the time while playing and
 * `Evaluate` poses the shots from that time alone, so any moment can be shown directly, without
 * playing up to it.
 */
#include "scenes/SequenceDirector.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/CanvasGroup.h"

#include <algorithm>

VRELLIN_COMPONENT(SequenceDirector) {
    VRELLIN_FIELD(duration);
    VRELLIN_FIELD(frameRate);
    VRELLIN_FIELD(crossFade);
    VRELLIN_FIELD(playOnAwake);
    VRELLIN_FIELD(onEnd);
}

void SequenceDirector::Start() {
    Evaluate(time);
    if (playOnAwake)
        Play();
}

void SequenceDirector::Play() {
    // After the end this starts over; after a pause it goes on from where it stood.
    if (time >= duration)
        time = 0;
    ended = false;
    playing = true;
}

void SequenceDirector::Evaluate(float seconds) {
    time = std::clamp(seconds, 0.0f, duration);
    std::vector<engine::CanvasGroup*> shots;
    for (auto* child : GetGameObject().Children())
        if (auto* group = child->GetComponent<engine::CanvasGroup>())
            shots.push_back(group);
    if (shots.empty())
        return;
    const float slice = duration / static_cast<float>(shots.size());
    // The floor keeps the divisions below valid when `crossFade` or `duration` is 0.
    const float fade = std::max(slice * crossFade, 1e-4f);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const float start = slice * static_cast<float>(i);
        // With 10 s, five shots and `crossFade` 0.2, a slice is 2 s and a fade 0.4 s: the second
        // shot comes in from 2 to 2.4 s and goes out from 4 to 4.4 s. The added 1 makes the first
        // shot full from time 0.
        const float in = std::clamp((time - start) / fade + (i == 0 ? 1.0f : 0.0f), 0.0f, 1.0f);
        const bool last = i + 1 == shots.size();
        const float out = last ? 1.0f : std::clamp((start + slice + fade - time) / fade, 0.0f, 1.0f);
        shots[i]->alpha = std::min(in, out);
    }
}

void SequenceDirector::Update() {
    if (!playing)
        return;
    Evaluate(time + engine::Time::Delta());
    if (time < duration || ended)
        return;
    // The state is settled before the call, so a listener may call `Play` again from `onEnd`.
    playing = false;
    ended = true;
    onEnd();
}
