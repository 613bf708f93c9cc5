#pragma once

#include "ui/ImageTransitionBase.h"

#include "novel/actors/ActorManager.h"
#include "novel/actors/UIActor.h"

#include "engine/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Image.h"

#include <optional>
#include <string>

/// The root of a generic background's template: the image that shows the appearance, and the transition that
/// shows and hides it.
class GenericUIBackgroundBehavior : public engine::Component {
public:
    engine::Handle<engine::Image> backgroundImage;
    /// Without one, showing and hiding the background changes nothing on screen.
    engine::Handle<ImageTransitionBase> imageTransition;

    /// Puts `sprite` on the image at once; absent keeps the picture there. The tween and the transition play no
    /// part: a generic background changes its picture in one step.
    virtual engine::Task<> ChangeAppearance(std::optional<std::string> sprite, UITween tween,
                                            novel::ActorTransition transition, engine::CancellationToken token);
    /// Takes the colour at once: a tint fade still running ends first, so that it does not paint over it.
    virtual void SetTintColor(engine::Color color);
    virtual engine::Color GetTintColor() const;
    virtual void SetSprite(std::string sprite);
    virtual std::string GetSprite() const;
    /// Through the image transition, when there is one; a cancelled `token` stops it where it stands. A visibility
    /// fade still running ends at once first.
    virtual engine::Task<> ChangeVisibility(bool visible, UITween tween, engine::CancellationToken token);

protected:
    /// The fades of a template's own behaviour: of the picture's tint, and of its visibility.
    engine::Tween tintTweener;
    engine::Tween visibilityTweener;
};

/// A story background drawn by a template of its own, named after the actor in its template folder, whose
/// `GenericUIBackgroundBehavior` shows one picture per appearance. A new appearance replaces the picture at once;
/// the template's image transition (a fade or a dissolve) shows and hides it.
class GenericUIBackground : public novel::UIActor {
public:
    /// Throws `engine::Error` naming the actor when the template is missing or has no generic background behaviour.
    GenericUIBackground(std::string id, engine::GameObject& parent, const novel::ActorMetadata& meta,
                        const novel::TemplateLoader& load, novel::AppearancePicture picture);

    /// The appearance it has completes at once. One without a picture leaves the earlier appearance and answers false.
    engine::Task<bool> ChangeAppearance(std::string value, novel::ActorTween tween,
                                        engine::CancellationToken token = {},
                                        novel::ActorTransition transition = {}) override;
    GenericUIBackgroundBehavior& Behavior() const { return *behavior; }

protected:
    /// A cancelled `token` stops the wait, not the transition, which ends in its own time: a background cut off half
    /// way would stay half shown.
    engine::Task<> ShowOrHide(bool value, novel::ActorTween tween, engine::CancellationToken token) override;
    void OnTintChanged(engine::Color color) override;

private:
    novel::AppearancePicture pictureOf;
    engine::Handle<GenericUIBackgroundBehavior> behavior;
};

/// Lets the actor configuration name "GenericUIBackground"; its pictures are the ones `actors` finds for backgrounds.
void AddGenericUIBackground(novel::ActorManager& actors);
