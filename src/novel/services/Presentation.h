#pragma once

#include "novel/actors/ActorMetadata.h"

#include "engine/Color.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace novel {

/// How a new appearance takes the place of the old one: "Crossfade" (the default), or one of the filters' shader
/// transitions, "Dissolve", "Pixelate" and "Blur", each with up to four numbers of its own.
struct ActorTransition {
    std::string name = "Crossfade";
    /// Elements left out take the transition's own defaults.
    std::vector<std::optional<float>> parameters;
    /// For "Dissolve": a picture whose dark parts give way first, in place of the noise.
    std::optional<std::string> dissolvePattern;
};

/// What one `char` or `back` line changes: the parts of a pose, and how the actor gets there.
struct ActorChange : ActorPose {
    /// A pose of the actor's configuration; the parts the line gives itself win.
    std::optional<std::string> pose;
    /// The picture shown beside the character's name while it speaks; empty takes it away.
    std::optional<std::string> avatar;
    /// Absent: the appearance fades in over the old one.
    std::optional<ActorTransition> transition;
    /// Leaves alone what the actor already shows or is on its way to, so a running change keeps its pace.
    bool lazy = false;
    /// Seconds. A hidden actor takes every change at once, all but its fade in.
    float duration = 0;
    /// 0 to 1 over 0 to 1; empty for the tweens' own curve.
    std::function<float(float)> curve;
};

/// Characters, backgrounds and other actors, by actor id.
class IActorService {
public:
    virtual ~IActorService() = default;
    /// The changes run together; this ends when the last one does.
    virtual engine::Task<> ChangeCharacter(std::string actorId, ActorChange change,
                                           engine::CancellationToken token) = 0;
    virtual engine::Task<> ChangeBackground(std::string actorId, ActorChange change,
                                            engine::CancellationToken token) = 0;
    virtual engine::Task<> HideActor(std::string actorId, float duration, engine::CancellationToken token) = 0;
};

/// Music, sound effects and voices, by resource path.
class IAudioService {
public:
    virtual ~IAudioService() = default;
    virtual engine::Task<> PlayMusic(std::string path, float volume, bool loop, float fade,
                                     engine::CancellationToken token) = 0;
    /// Path absent: every track.
    virtual engine::Task<> StopMusic(std::optional<std::string> path, float fade, engine::CancellationToken token) = 0;
    virtual engine::Task<> PlaySound(std::string path, float volume, engine::CancellationToken token) = 0;
    virtual engine::Task<> PlayVoice(std::string path, float volume, std::optional<std::string> authorId,
                                     engine::CancellationToken token) = 0;
};

/// Effect objects that scripts spawn by path and take away again.
class ISpawnService {
public:
    virtual ~ISpawnService() = default;
    virtual engine::Task<> Spawn(std::string path, std::vector<std::string> parameters,
                                 engine::CancellationToken token) = 0;
    virtual engine::Task<> Despawn(std::string path, std::vector<std::string> parameters,
                                   engine::CancellationToken token) = 0;
};

/// Panels shown and hidden by name from scripts.
class IPanelService {
public:
    virtual ~IPanelService() = default;
    /// Throws for a name that no panel has.
    virtual engine::Task<> SetPanelVisible(std::string name, bool visible, engine::CancellationToken token) = 0;
};

/// Asks the player for a text, as the variable-input panel does.
class IVariableInput {
public:
    virtual ~IVariableInput() = default;
    virtual engine::Task<std::string> AskText(std::string summary, std::string initial,
                                              engine::CancellationToken token) = 0;
};

/// Moves, turns and zooms the main camera, switches its projection and lets the player look around.
class ICameraMover {
public:
    virtual ~ICameraMover() = default;
    virtual engine::Task<> ChangeOffset(glm::vec3 offset, float duration, engine::CancellationToken token) = 0;
    /// Euler angles in degrees.
    virtual engine::Task<> ChangeRotation(glm::vec3 rotation, float duration, engine::CancellationToken token) = 0;
    virtual engine::Task<> ChangeZoom(float zoom, float duration, engine::CancellationToken token) = 0;
    /// Keeps the zoom, applied to the new projection.
    virtual engine::Task<> ChangeOrthographic(bool orthographic) = 0;
    /// Lets the player look around within `zone` degrees each way at `speed` degrees a second; with `gravity`
    /// the view drifts back to the middle when let go.
    virtual engine::Task<> ChangeLookMode(bool enabled, glm::vec2 zone, glm::vec2 speed, bool gravity) = 0;
};

} // namespace novel
