/*
 * Builds an actor from a skeletal template and keeps its picture redrawn. The constructor loads
 * the controller first, then makes the picture from the controller's canvas, the drawer from both,
 * and last the late-update hook that calls DrawSkeleton. Appearance changes go straight to the
 * controller, while position, scale, rotation, opacity and blur stay with UIActor, which applies
 * them to the root object above the picture.
 */
#include "novel/actors/SkeletalActor.h"

#include "novel/actors/BackgroundMatcher.h"

#include "engine/host/GameLoop.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace novel {

SkeletalActor::SkeletalActor(std::string id, engine::GameObject& parent, ActorMetadata metadata,
                             const TemplateLoader& load, std::shared_ptr<engine::RenderTexture> target)
    : UIActor(std::move(id), parent, {}), meta(std::move(metadata)), offStage(target != nullptr) {
    SetBakedLookDirection(meta.bakedLookDirection);
    auto& root = *Object();
    auto& found = LoadTemplate<SkeletalController>(load, meta.templateFolder, "skeletal", "skeletal controller");
    found.GetGameObject().SetName(Id());
    controller = found;
    found.Initialize(Id());

    auto& shown = engine::GameObject::Create("Picture", root);
    auto& rect = shown.AddComponent<engine::RectTransform>();
    rect.SetAnchors(*engine::Anchors::FromName("bottom"));
    rect.pivot = {0.5f, 0};
    // The size is the canvas in units times pixels per unit, so 600 by 800 at 0.5 gives 300 by
    // 400, and a template without a canvas gets zero. When the drawer makes its own texture, it
    // replaces this with the rounded pixel size.
    rect.sizeDelta = found.Canvas() ? found.Canvas()->size * meta.pixelsPerUnit : glm::vec2{0, 0};
    auto& image = shown.AddComponent<ActorPicture>();
    image.raycastTarget = false;
    picture = image;
    shown.SetActive(!offStage);
    drawer = std::make_unique<SkeletalDrawer>(found, image, std::move(target));

    drawing = engine::Scheduler::Instance().OnPhase(engine::Phase::LateUpdate, [this] {
        if (auto loop = engine::GameLoop::Current())
            DrawSkeleton(loop->GetRenderer());
    });
}

// The hook is declared after the drawer, so it is destroyed before the drawer its callback uses.
SkeletalActor::~SkeletalActor() = default;

engine::Task<bool> SkeletalActor::ChangeAppearance(std::string value, ActorTween, engine::CancellationToken,
                                                   ActorTransition) {
    appearance = value;
    if (controller)
        controller->ChangeAppearance(appearance);
    co_return true;
}

void SkeletalActor::DrawSkeleton(engine::Renderer& renderer) {
    if (!drawer)
        return;
    // Off the stage, the panel that shows the texture fades it by the actor's opacity: the drawing stays until the
    // fade ends.
    if (!offStage || Opacity() > 0)
        drawer->DrawTo(renderer, meta.pixelsPerUnit);
    else
        drawer->Clear();
}

void SkeletalActor::MatchStage(BackgroundMatchMode mode, float customMatchRatio) {
    if (mode == BackgroundMatchMode::None || !picture)
        return;
    auto& matcher = Object()->AddComponent<BackgroundMatcher>();
    matcher.mode = mode;
    matcher.customMatchRatio = customMatchRatio;
    // The second member stays empty here, where UIActor passes a function that reads a sprite's
    // size.
    matcher.Add({*dynamic_cast<engine::RectTransform*>(&picture->GetTransform()), {}});
}

// Colours the skeletal picture in place of the two layers of UIActor, which stay inactive because
// ChangeAppearance is overridden too.
void SkeletalActor::OnTintChanged(engine::Color color) {
    if (picture)
        picture->color = color;
}

void SkeletalActor::OnFacingChanged(float x) {
    if (picture)
        picture->GetTransform().localScale.x = x;
}

void SkeletalCharacter::AllowLipSync(bool active) {
    // The cast finds the interface on the controller's actual type, so a controller without it, or
    // a missing one, is passed over silently.
    if (auto* receiver = dynamic_cast<ILipSyncReceiver*>(Controller()))
        receiver->AllowLipSync(active);
}

} // namespace novel
