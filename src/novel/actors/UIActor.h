#pragma once

#include "novel/actors/ActorMetadata.h"

#include "engine/Color.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

namespace novel {

/// How an actor's change moves: its time in seconds and its curve (0 to 1 over 0 to 1).
struct ActorTween {
    float duration = 0;
    std::function<float(float)> curve;
};

/// The picture an actor shows in an appearance, as a catalogue name; absent when the actor has no such appearance.
using AppearancePicture =
    std::function<std::optional<std::string>(const std::string& actorId, const std::string& appearance)>;

/// An actor drawn as UI under the shared parent "UIBackground": one picture per appearance, each new one fading in
/// over the last, and a position, rotation, scale and tint of its own. Its object goes with it.
class UIActor {
public:
    UIActor(std::string id, engine::GameObject& parent, AppearancePicture picture);
    virtual ~UIActor();
    UIActor(const UIActor&) = delete;
    UIActor& operator=(const UIActor&) = delete;

    const std::string& Id() const { return id; }
    /// Absent until the first appearance is shown.
    const std::optional<std::string>& Appearance() const { return appearance; }
    bool Visible() const { return visible; }
    engine::GameObject* Object() const { return object.Get(); }

    /// Shows the appearance's picture over the old one. When it has none, the earlier appearance stays and the answer
    /// is false.
    virtual engine::Task<bool> ChangeAppearance(std::string value, ActorTween tween,
                                                engine::CancellationToken token = {});
    engine::Task<> ChangeVisibility(bool value, ActorTween tween, engine::CancellationToken token = {});
    engine::Task<> ChangePosition(glm::vec2 value, ActorTween tween, engine::CancellationToken token = {});
    /// Euler angles in degrees. The picture lies flat in the UI, so only the turn about Z shows.
    engine::Task<> ChangeRotation(glm::vec3 value, ActorTween tween, engine::CancellationToken token = {});
    engine::Task<> ChangeScale(glm::vec2 value, ActorTween tween, engine::CancellationToken token = {});
    engine::Task<> ChangeTint(engine::Color value, ActorTween tween, engine::CancellationToken token = {});
    /// Blurs all the actor shows: 1 softens it over `BlurRadius` design units, 0 takes the blur away.
    engine::Task<> Blur(float intensity, ActorTween tween, engine::CancellationToken token = {});
    /// Keeps what the actor shows fitted to the stage as the mode asks (backgrounds); `None` leaves it as it is.
    virtual void MatchStage(BackgroundMatchMode mode, float customMatchRatio);

    glm::vec2 Position() const;
    glm::vec3 Rotation() const { return rotation; }
    void SetRotation(glm::vec3 value);
    glm::vec2 Scale() const;
    engine::Color Tint() const { return tint; }
    float BlurIntensity() const { return blur; }
    static constexpr float BlurRadius = 16;
    /// The picture shown now, for tests and the transition's capture.
    const std::string& Picture() const { return picture; }

protected:
    /// The tint reaches what the actor draws; the two pictures here.
    virtual void OnTintChanged(engine::Color color);
    void setBlur(float intensity);

    std::optional<std::string> appearance;

private:
    /// Runs one change on its own tween; a new change of the same kind takes over from where the last one stands.
    engine::Task<> run(engine::Tween& kept, engine::Tween started, const ActorTween& tween,
                       engine::CancellationToken token);

    /// Sets the value at once without a duration, else tweens it there.
    template <typename T>
    engine::Task<> change(engine::Tween& kept, std::function<T()> get, std::function<void(T)> set, T value,
                          ActorTween tween, engine::CancellationToken token);

    std::string id;
    AppearancePicture pictureOf;
    engine::Handle<engine::GameObject> object;
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::Image> front;
    engine::Handle<engine::Image> back;
    std::string picture;
    bool visible = false;
    glm::vec3 rotation{0};
    engine::Color tint = engine::Color::White();
    float blur = 0;
    engine::Tween appearanceTween, visibilityTween, positionTween, rotationTween, scaleTween, tintTween, blurTween;
};

} // namespace novel
