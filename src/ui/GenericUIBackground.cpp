/*
 * Draws a story background through a behaviour component found on a loaded template. The actor
 * turns an appearance into a picture name, which the behaviour writes to its image in one step.
 * Showing and hiding go through the behaviour to its image transition, while a tint goes straight
 * to the image. The constructor finds the behaviour, and the actor's later calls all use that
 * handle. The registering function ties the picture lookup to the actor manager.
 */
#include "ui/GenericUIBackground.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"

VRELLIN_COMPONENT(GenericUIBackgroundBehavior) {
    VRELLIN_FIELD(backgroundImage);
    VRELLIN_FIELD(imageTransition);
}

engine::Task<> GenericUIBackgroundBehavior::ChangeAppearance(std::optional<std::string> sprite, UITween,
                                                             novel::ActorTransition, engine::CancellationToken) {
    if (sprite)
        SetSprite(std::move(*sprite));
    co_return;
}

void GenericUIBackgroundBehavior::SetTintColor(engine::Color color) {
    if (tintTweener.IsActive())
        tintTweener.Complete();
    if (backgroundImage)
        backgroundImage->color = color;
}

engine::Color GenericUIBackgroundBehavior::GetTintColor() const {
    return backgroundImage ? backgroundImage->color : engine::Color::White();
}

void GenericUIBackgroundBehavior::SetSprite(std::string sprite) {
    if (backgroundImage)
        backgroundImage->sprite.name = std::move(sprite);
}

std::string GenericUIBackgroundBehavior::GetSprite() const {
    return backgroundImage ? backgroundImage->sprite.name : std::string();
}

engine::Task<> GenericUIBackgroundBehavior::ChangeVisibility(bool visible, UITween tween,
                                                             engine::CancellationToken token) {
    // This is a fade that a subclass may have started; the image transition keeps a separate one
    // and ends it itself.
    if (visibilityTweener.IsActive())
        visibilityTweener.Complete();
    if (imageTransition)
        co_await imageTransition->OnLayerActivationChanged(visible, tween, std::move(token));
}

GenericUIBackground::GenericUIBackground(std::string id, engine::GameObject& parent, const novel::ActorMetadata& meta,
                                         const novel::TemplateLoader& load, novel::AppearancePicture picture)
    : UIActor(std::move(id), parent, {}), pictureOf(std::move(picture)) {
    auto& found =
        LoadTemplate<GenericUIBackgroundBehavior>(load, meta.templateFolder, "generic", "GenericUIBackgroundBehavior");
    found.GetGameObject().SetName(Id());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&found.GetTransform())) {
        // Anchors in opposite corners of the parent, with no size added to them, make the template
        // fill its parent and follow its size.
        rect->SetAnchors({{0, 0}, {1, 1}});
        rect->sizeDelta = {0, 0};
    }
    behavior = found;
    // The template's transition shows and hides the picture; the actor's own fade stays out of it.
    if (auto* group = Object()->GetComponent<engine::CanvasGroup>())
        group->alpha = 1;
}

engine::Task<bool> GenericUIBackground::ChangeAppearance(std::string value, novel::ActorTween tween,
                                                         engine::CancellationToken token,
                                                         novel::ActorTransition transition) {
    if (appearance == value)
        co_return true;
    auto sprite = pictureOf ? pictureOf(Id(), value) : std::nullopt;
    if (!sprite)
        co_return false;
    // Stored only once a picture is found, so a failed request can be made again, and before the
    // wait, so a repeat of the same value during the change answers true at once.
    appearance = std::move(value);
    co_await behavior->ChangeAppearance(std::move(sprite), UITween{tween.duration}, std::move(transition),
                                        std::move(token));
    co_return true;
}

engine::Task<> GenericUIBackground::ShowOrHide(bool value, novel::ActorTween tween, engine::CancellationToken token) {
    // The transition gets an empty token in place of the caller's, so cancelling ends only the
    // wait below.
    auto changing = behavior->ChangeVisibility(value, UITween{tween.duration}, {});
    co_await engine::WaitUntil([&] { return changing.IsDone() || token.IsCancellationRequested(); });
    // The wait ends for either reason, so the task is asked again; when it is done and the token
    // is cancelled too, it counts as done.
    if (changing.IsDone())
        co_await std::move(changing);
    else
        changing.Forget();
}

void GenericUIBackground::OnTintChanged(engine::Color color) {
    behavior->SetTintColor(color);
}

void AddGenericUIBackground(novel::ActorManager& actors) {
    actors.AddImplementation(
        "GenericUIBackground",
        [&actors](const std::string& id, engine::GameObject& parent, const novel::ActorMetadata& meta,
                  const novel::TemplateLoader& load) -> std::unique_ptr<novel::UIActor> {
            // The lookup keeps a reference to `actors` for as long as the background lives, so the
            // manager must outlive the backgrounds made here.
            return std::make_unique<GenericUIBackground>(
                id, parent, meta, load, [&actors](const std::string& actorId, const std::string& appearance) {
                    return actors.PictureOf(novel::ActorKind::Background, actorId, appearance);
                });
        });
}
