#pragma once

#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonSource.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// The rules by which skeletal animations appear in the UI, kept apart from the components that ask them.
namespace SkeletalUI {

/// Where a skeleton is drawn into its texture: the pixels of the texture and the part of the skeleton's space it
/// shows, the mesh bounds grown by the drawer's scale (1.2 leaves 10 % on each side).
struct RenderTarget {
    glm::ivec2 pixels;
    /// Left, right, bottom, top of the orthographic view.
    glm::vec4 view;
};
RenderTarget RenderTargetFor(glm::vec2 boundsCenter, glm::vec2 boundsExtents, float renderTargetScale);

/// What is playing on a track, as far as the player's choices go.
struct TrackEntry {
    std::string name;
    float timeScale = 1;
    bool completed = false;
};
/// What `PlayAnimation` does with the entry on track 0.
enum class PlayChoice {
    /// The same animation, paused: it goes on at time scale 1.
    Resume,
    /// The same animation, still running: it is left as it is.
    Keep,
    /// Anything else: the animation starts afresh.
    Restart,
};
PlayChoice ChoosePlay(const std::optional<TrackEntry>& current, std::string_view name, bool forceRestart);

/// The sound an animation event names: its audio path up to the first ".", so "Voice/laugh.ogg" plays
/// "Voice/laugh"; none for an event without a path.
std::optional<std::string> EventSoundName(std::string_view audioPath);

} // namespace SkeletalUI

/// Plays named animations once on track 0 of the skeleton on its object, and the sounds its events name.
class SkeletalSimpleAnimationPlayer : public engine::Component {
public:
    std::string defaultAnimation = "默认";

    /// The same animation paused goes on, still running is left alone unless `forceRestart`; anything else starts
    /// afresh. Null without a skeleton on the object.
    std::shared_ptr<engine::TrackEntry> PlayAnimation(const std::string& animationName, bool forceRestart);
    std::shared_ptr<engine::TrackEntry> PlayDefault() { return PlayAnimation(defaultAnimation, false); }
    void PlayDefaultWithoutReturn() { PlayDefault(); }
    /// Holds the default animation on its first frame.
    void ResetToDefault();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SkeletonSource* source();
    void playEventSound(const engine::EventKey& event);

    std::optional<engine::Subscription> events;
};

/// Tweens and poses of the skeleton on a component's object.
namespace SkeletalExtensionMethodClass {

/// From the skeleton's colour now to `endValue`.
engine::Tween TweenColor(engine::SkeletonSource& skeleton, engine::Color endValue, float duration);
/// Only the alpha changes.
engine::Tween TweenFade(engine::SkeletonSource& skeleton, float endValue, float duration);
/// Shows `animationName` at its first frame on `trackIndex`, held there with `freeze`; nothing when the component's
/// object has no skeleton or the skeleton no such animation.
void SetToAnimationFirstFrame(engine::Component& component, const std::string& animationName, int trackIndex,
                              bool freeze, bool clearTrack);

} // namespace SkeletalExtensionMethodClass
