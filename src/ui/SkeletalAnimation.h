#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

/// The rules by which skeletal animations appear in the UI, kept apart from any skeleton runtime: the engine has
/// none yet, so the components that draw and play skeletons are still to come, and these are what they will ask.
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
