#pragma once

#include "novel/actors/ActorMetadata.h"
#include "novel/services/Presentation.h"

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
#include <string_view>

namespace engine {
class CanvasGroup;
class Image;
class UIFilter;
} // namespace engine

namespace novel {

/// How an actor's change moves: its time in seconds and its curve (0 to 1 over 0 to 1).
struct ActorTween {
    float duration = 0;
    std::function<float(float)> curve;
    /// Leaves a value alone that the actor already has or is on its way to.
    bool lazy = false;
};

/// The transitions an appearance change knows, by the name scripts give (in any case); absent for one it does not.
std::optional<std::string> ActorTransitionName(std::string_view name);

/// The picture an actor shows in an appearance, as a catalogue name; absent when the actor has no such appearance.
using AppearancePicture =
    std::function<std::optional<std::string>(const std::string& actorId, const std::string& appearance)>;

/// Builds a template by name under a parent; null when there is none.
using TemplateLoader = std::function<engine::GameObject*(const std::string& name, engine::GameObject& parent)>;

/// An actor drawn as UI under the shared parent "UIBackground": one picture per appearance, each new one coming in
/// over the last by a transition, and a position, rotation, scale, tint and facing of its own. Its object goes with
/// it.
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
    /// How far it is shown: 1 shown, 0 hidden, between while it fades.
    float Opacity() const;
    engine::GameObject* Object() const { return object.Get(); }

    /// Shows the appearance's picture over the old one, by the transition. When it has none, the earlier appearance
    /// stays and the answer is false.
    virtual engine::Task<bool> ChangeAppearance(std::string value, ActorTween tween,
                                                engine::CancellationToken token = {}, ActorTransition transition = {});
    engine::Task<> ChangeVisibility(bool value, ActorTween tween, engine::CancellationToken token = {});
    engine::Task<> ChangePosition(glm::vec2 value, ActorTween tween, engine::CancellationToken token = {});
    /// Euler angles in degrees. The picture lies flat in the UI, so only the turn about Z shows.
    engine::Task<> ChangeRotation(glm::vec3 value, ActorTween tween, engine::CancellationToken token = {});
    engine::Task<> ChangeScale(glm::vec2 value, ActorTween tween, engine::CancellationToken token = {});
    engine::Task<> ChangeTint(engine::Color value, ActorTween tween, engine::CancellationToken token = {});
    /// Blurs all the actor shows: 1 softens it over `BlurRadius` design units, 0 takes the blur away.
    engine::Task<> Blur(float intensity, ActorTween tween, engine::CancellationToken token = {});
    LookDirection GetLookDirection() const { return look; }
    void SetLookDirection(LookDirection value);
    /// Turns the picture over the tween, mirrored against `BakedLookDirection`; at once without a duration.
    engine::Task<> ChangeLookDirection(LookDirection value, ActorTween tween, engine::CancellationToken token = {});
    /// The way the drawing faces as it was made.
    void SetBakedLookDirection(LookDirection value) { bakedLook = value; }

    /// What the script named for the picture beside the character's name; absent for none.
    const std::optional<std::string>& Avatar() const { return avatar; }
    void SetAvatar(std::optional<std::string> value) { avatar = std::move(value); }
    /// The pose the actor last took.
    const std::optional<std::string>& Pose() const { return pose; }
    void SetPose(std::optional<std::string> value) { pose = std::move(value); }

    /// Keeps what the actor shows fitted to the stage as the mode asks (backgrounds); `None` leaves it as it is.
    virtual void MatchStage(BackgroundMatchMode mode, float customMatchRatio);

    glm::vec2 Position() const;
    glm::vec3 Rotation() const { return rotation; }
    void SetRotation(glm::vec3 value);
    glm::vec2 Scale() const;
    engine::Color Tint() const { return tint; }
    float BlurIntensity() const { return blur; }
    static constexpr float BlurRadius = 16;
    /// Where a running change is taking each value, or the value itself when none runs: what the script asked for.
    glm::vec2 TargetPosition() const { return heading(positionCourse, Position()); }
    glm::vec3 TargetRotation() const { return heading(rotationCourse, rotation); }
    glm::vec2 TargetScale() const { return heading(scaleCourse, Scale()); }
    engine::Color TargetTint() const { return heading(tintCourse, tint); }
    float TargetBlurIntensity() const { return heading(blurCourse, blur); }
    /// The picture shown now, for tests and the transition's capture.
    const std::string& Picture() const { return picture; }

protected:
    /// Builds the template named after the actor, from `folder`, under the actor's object and answers the `Root` on
    /// the template's root. Throws `engine::Error` naming the actor when there is no such template, or its root has no
    /// `Root` (the `kind` of template, and `rootName` its root's component, word the message).
    template <class Root>
    Root& LoadTemplate(const TemplateLoader& load, const std::string& folder, std::string_view kind,
                       std::string_view rootName) {
        auto* instance = load ? load(folder + id, *object) : nullptr;
        if (auto* found = instance ? instance->GetComponent<Root>() : nullptr)
            return *found;
        if (instance)
            engine::Destroy(*instance);
        throwTemplateFailed(folder, kind, rootName);
    }
    [[noreturn]] void throwTemplateFailed(const std::string& folder, std::string_view kind,
                                          std::string_view rootName) const;

    /// The tint reaches what the actor draws; the two pictures here.
    virtual void OnTintChanged(engine::Color color);
    /// Mirrors what the actor draws about its middle: -1 turned over, 1 as drawn.
    virtual void OnFacingChanged(float x);
    void setBlur(float intensity);

    std::optional<std::string> appearance;

private:
    /// One kind of change: its tween and where that was sent.
    template <typename T>
    struct Course {
        engine::Tween tween;
        T target{};
    };

    template <typename T>
    static T heading(const Course<T>& course, T now) {
        return course.tween.IsActive() ? course.target : now;
    }

    /// Runs one change on its own tween; a new change of the same kind takes over from where the last one stands.
    engine::Task<> run(engine::Tween& kept, engine::Tween started, const ActorTween& tween,
                       engine::CancellationToken token);

    /// Sets the value at once without a duration, else tweens it there. A lazy change that the actor already has,
    /// or is on its way to, follows the running tween instead.
    template <typename T>
    engine::Task<> change(Course<T>& course, std::function<T()> get, std::function<void(T)> set, T value,
                          ActorTween tween, engine::CancellationToken token);

    /// -1 when `value` turns the drawing against the way it was made.
    float facing(LookDirection value) const;
    /// Sets up the filters of a shader transition on the two pictures; `step` then takes them from 0 to 1.
    std::function<void(float)> transitionStep(const ActorTransition& transition);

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
    LookDirection look = LookDirection::Center;
    LookDirection bakedLook = LookDirection::Left;
    float facingX = 1;
    std::optional<std::string> avatar;
    std::optional<std::string> pose;
    engine::Tween appearanceTween;
    Course<float> visibilityCourse, blurCourse, facingCourse;
    Course<glm::vec2> positionCourse, scaleCourse;
    Course<glm::vec3> rotationCourse;
    Course<engine::Color> tintCourse;
};

} // namespace novel
