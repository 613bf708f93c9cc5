/*
 * Copies a label's text settings, text and position onto a glow label, then fades the canvas group
 * from 1 to 0 and switches the object off; a caller awaiting Attach() resumes when the fade ends.
 */
#include "scenes/EncyclopediaItemDescriptionGlowText.h"

#include "core/Extensions/SceneObjectExtension.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(EncyclopediaItemDescriptionGlowText) {
    VRELLIN_FIELD(tmpDesc);
    VRELLIN_FIELD(canvasGroup);
}

engine::Task<> EncyclopediaItemDescriptionGlowText::Attach(engine::Handle<engine::Label> target) {
    if (!tmpDesc || !canvasGroup || !target)
        co_return;
    WidgetExtension::CopyTextSettingsFrom(tmpDesc.Get(), target.Get());
    tmpDesc->SetText(target->text);
    tmpDesc->GetTransform().localPosition = target->GetTransform().localPosition;
    tmpDesc->GetGameObject().SetActive(true);
    // Ending an earlier fade can run its OnComplete, which deactivates this object. It therefore
    // comes before SetActive(true); the other way round the new glow would be hidden.
    fade.Complete();
    GetGameObject().SetActive(true);
    canvasGroup->alpha = 1;
    fade = engine::Tweens::To(*canvasGroup, &engine::CanvasGroup::alpha, 0.0f, engine::Seconds(GlowTweenDuration))
               .SetEase(engine::Ease::OutQuart)
               .OnComplete([object = engine::Handle<engine::GameObject>(&GetGameObject())] {
                   if (object)
                       object->SetActive(false);
               });
    co_await fade;
}

void EncyclopediaItemDescriptionGlowText::OnDisable() {
    if (canvasGroup)
        canvasGroup->alpha = 0;
    fade.Complete();
}
