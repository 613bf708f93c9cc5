/*
 * Plays named skeletal animations on UI objects, poses and tints their skeletons, and turns
 * animation events into sounds. The decisions sit in the plain functions of SkeletalUI, which work
 * on values alone: PlayAnimation copies the state of track 0 into such a value, asks ChoosePlay
 * and carries out the answer. The player and the pose helper look their skeleton up through
 * skeletonOn at each call instead of keeping a pointer. Event sounds run from the skeleton's state
 * through playEventSound to the audio service, over a subscription held between OnEnable and
 * OnDisable.
 */
#include "ui/SkeletalAnimation.h"

#include "novel/audio/AudioManager.h"
#include "novel/services/ServiceContainer.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>

namespace SkeletalUI {

RenderTarget RenderTargetFor(glm::vec2 boundsCenter, glm::vec2 boundsExtents, float renderTargetScale) {
    const glm::vec2 size = boundsExtents * 2.0f;
    // Added on both sides, this makes the view as wide as size × scale, in step with the pixel
    // count. Extents of 100 at scale 1.2 give a margin of 20, so the view reaches 120 either side
    // of the centre: 240 units on 240 pixels.
    const glm::vec2 margin = boundsExtents * (renderTargetScale - 1);
    // A scale such as 1.2 is no exact float, so 200 × 1.2 comes out a hair above 240: that hair is no pixel.
    auto pixels = [&](float length) {
        // At least one pixel, so that empty bounds still give a usable texture size.
        return std::max(1, static_cast<int>(std::ceil(length * renderTargetScale - 1e-3f)));
    };
    return {{pixels(size.x), pixels(size.y)},
            {boundsCenter.x - boundsExtents.x - margin.x, boundsCenter.x + boundsExtents.x + margin.x,
             boundsCenter.y - boundsExtents.y - margin.y, boundsCenter.y + boundsExtents.y + margin.y}};
}

PlayChoice ChoosePlay(const std::optional<TrackEntry>& current, std::string_view name, bool forceRestart) {
    if (!current || current->name != name)
        return PlayChoice::Restart;
    // Asked before completion and `forceRestart`, so a paused entry of the same name resumes
    // whatever those two say.
    if (current->timeScale == 0)
        return PlayChoice::Resume;
    if (!current->completed && !forceRestart)
        return PlayChoice::Keep;
    // The same animation gets here when it has completed, or when it is running and `forceRestart`
    // is set.
    return PlayChoice::Restart;
}

std::optional<std::string> EventSoundName(std::string_view audioPath) {
    if (audioPath.empty())
        return std::nullopt;
    // Without a dot, find returns npos and substr keeps the whole path.
    return std::string(audioPath.substr(0, audioPath.find('.')));
}

} // namespace SkeletalUI

VRELLIN_COMPONENT(SkeletalSimpleAnimationPlayer) {
    VRELLIN_FIELD(defaultAnimation);
    VRELLIN_METHOD(PlayDefaultWithoutReturn);
    VRELLIN_METHOD(ResetToDefault);
}

namespace {

// Takes the first component that is a skeleton source and has its skeleton; a source still without
// one is passed over.
engine::SkeletonSource* skeletonOn(const engine::Component& component) {
    for (const auto& each : component.GetGameObject().Components())
        if (auto* source = dynamic_cast<engine::SkeletonSource*>(each.get()); source && source->HasSkeleton())
            return source;
    return nullptr;
}

} // namespace

engine::SkeletonSource* SkeletalSimpleAnimationPlayer::source() {
    return skeletonOn(*this);
}

std::shared_ptr<engine::TrackEntry> SkeletalSimpleAnimationPlayer::PlayAnimation(const std::string& animationName,
                                                                                 bool forceRestart) {
    auto* skeleton = source();
    if (!skeleton)
        return nullptr;
    auto& state = skeleton->State();
    auto current = state.GetCurrent(0);
    // Stays empty when the track has no entry, which ChoosePlay answers with Restart, so `current`
    // is not null in the Resume and Keep cases.
    std::optional<SkeletalUI::TrackEntry> playing;
    if (current)
        playing = SkeletalUI::TrackEntry{current->Animation().name, current->timeScale, current->IsComplete()};
    switch (SkeletalUI::ChoosePlay(playing, animationName, forceRestart)) {
    // ResetToDefault leaves its entry at time scale 0, so playing the default animation afterwards
    // lets that same entry run on from the held frame.
    case SkeletalUI::PlayChoice::Resume: current->timeScale = 1; return current;
    case SkeletalUI::PlayChoice::Keep: return current;
    case SkeletalUI::PlayChoice::Restart: break;
    }
    auto entry = state.SetAnimation(0, animationName, false);
    entry->timeScale = 1;
    return entry;
}

void SkeletalSimpleAnimationPlayer::ResetToDefault() {
    SkeletalExtensionMethodClass::SetToAnimationFirstFrame(*this, defaultAnimation, 0, true, true);
}

void SkeletalSimpleAnimationPlayer::OnEnable() {
    if (auto* skeleton = source())
        events = skeleton->State().Event.Listen(
            [this](const engine::TrackEntry&, const engine::EventKey& event) { playEventSound(event); }, this);
}

void SkeletalSimpleAnimationPlayer::OnDisable() {
    // Destroys the subscription made in OnEnable, whose callback captures `this`.
    events.reset();
}

// Stays silent when the event has no audio path, or when there is no service container or audio
// manager.
void SkeletalSimpleAnimationPlayer::playEventSound(const engine::EventKey& event) {
    const auto sound = SkeletalUI::EventSoundName(event.audioPath);
    auto* services = novel::ServiceContainer::Current();
    auto* audio = services ? services->TryGet<novel::AudioManager>() : nullptr;
    if (sound && audio)
        audio->PlaySound(*sound, event.volume, {}).Forget();
}

engine::Tween SkeletalExtensionMethodClass::TweenColor(engine::SkeletonSource& skeleton, engine::Color endValue,
                                                       float duration) {
    // Both lambdas hold the source by reference and ask it for its skeleton at each call, so the
    // source must outlive the tween.
    return engine::Tweens::To<engine::Color>([&skeleton] { return skeleton.GetSkeleton().color; },
                                             [&skeleton](engine::Color value) { skeleton.GetSkeleton().color = value; },
                                             endValue, engine::Seconds(duration));
}

engine::Tween SkeletalExtensionMethodClass::TweenFade(engine::SkeletonSource& skeleton, float endValue,
                                                      float duration) {
    engine::Color end = skeleton.GetSkeleton().color;
    end.a = endValue;
    return TweenColor(skeleton, end, duration);
}

void SkeletalExtensionMethodClass::SetToAnimationFirstFrame(engine::Component& component,
                                                            const std::string& animationName, int trackIndex,
                                                            bool freeze, bool clearTrack) {
    engine::SkeletonSource* skeleton = skeletonOn(component);
    // Tested before the state is touched, so an unknown name leaves the track as it was even with
    // `clearTrack`.
    if (!skeleton || !skeleton->GetSkeleton().Data().FindAnimation(animationName))
        return;
    auto& state = skeleton->State();
    if (clearTrack)
        state.ClearTrack(trackIndex);
    auto entry = state.SetAnimation(trackIndex, animationName, false);
    entry->trackTime = 0;
    if (freeze)
        entry->timeScale = 0;
    // Applies the pose at once, without moving time on, so the skeleton already shows the frame
    // when this returns.
    state.Update(0);
    state.Apply(skeleton->GetSkeleton());
}
