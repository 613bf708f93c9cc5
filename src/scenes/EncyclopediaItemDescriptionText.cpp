#include "scenes/EncyclopediaItemDescriptionText.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(EncyclopediaItemDescriptionText) {
    VRELLIN_FIELD(tmpDesc);
    VRELLIN_FIELD(glowText);
}

engine::Task<> EncyclopediaItemDescriptionText::SetText(std::string text, bool enableGlowTween, engine::Color color) {
    if (!tmpDesc)
        co_return;
    tmpDesc->SetText(std::move(text));
    tmpDesc->color = color;
    GetGameObject().SetActive(true);
    if (!enableGlowTween)
        co_return;
    // The paragraph steps aside for one frame so the copy appears over it, not after it.
    tmpDesc->color.a = 0;
    co_await engine::NextFrame();
    tmpDesc->color.a = 1;
    if (glowText)
        co_await glowText->Attach(tmpDesc);
}
