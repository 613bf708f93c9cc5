/*
 * Holds four small components that work independently, except that the badge controller drives an
 * `EasyRotate`. One sizes the UI root to the canvas once at start, one spins its object each
 * frame, one swaps an image when the locale changes, and one turns badge effects on or off from an
 * inventory item's options.
 */
#include "ui/LayoutAdapters.h"

#include "state/GlobalDB.h"
#include "ui/UIEffectModifierBase.h"

#include "core/CmdOptParser.h"
#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Mask.h"

#include <algorithm>
#include <cmath>

VRELLIN_COMPONENT(UIRootAdapter) {
    VRELLIN_FIELD(useMask);
    VRELLIN_FIELD(rootCanvasRect);
}

VRELLIN_COMPONENT(EasyRotate) {
    VRELLIN_FIELD(rotationSpeed);
    VRELLIN_FIELD(resetOnStop);
    VRELLIN_METHOD(Play);
    VRELLIN_METHOD(Stop);
}

VRELLIN_COMPONENT(BadgeVFXController) {
    VRELLIN_FIELD(_easyRotate);
    VRELLIN_FIELD(_shineEffect);
}

VRELLIN_COMPONENT(StaticImageTranslationBehavior) {
    VRELLIN_FIELD(refName);
}

// Chooses by aspect ratio. Up to the design aspect the full width is used, the height follows from
// it, and the mask is on whatever `useMask` says. Between the two aspects the height stays fixed
// and the width is blended: halfway between them, `t` is 0.5 and the width is the mean of both.
// Beyond the adapt aspect the full height is used and the width stops growing.
UIRootAdapter::Fit UIRootAdapter::FitFor(glm::vec2 canvas, bool useMask) {
    constexpr float designAspect = DesignWidth / DesignHeight;
    constexpr float adaptAspect = AdaptWidth / AdaptHeight;
    const float aspect = canvas.x / canvas.y;
    if (aspect <= designAspect)
        return {{canvas.x, canvas.x / designAspect}, true};
    if (aspect < adaptAspect) {
        const float t = std::clamp((aspect - designAspect) / (adaptAspect - designAspect), 0.0f, 1.0f);
        return {{DesignWidth + (AdaptWidth - DesignWidth) * t, DesignHeight}, false};
    }
    return {{canvas.y * adaptAspect, canvas.y}, useMask};
}

void UIRootAdapter::Start() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    // The assigned rectangle comes first, then the parent's, then the general canvas size.
    const engine::RectTransform* canvas = rootCanvasRect.Get();
    if (!canvas)
        if (auto* parent = GetGameObject().Parent())
            canvas = parent->GetComponent<engine::RectTransform>();
    const glm::vec2 screen = canvas ? canvas->Size() : engine::RectTransform::CanvasSize();
    const Fit fit = FitFor(screen, useMask);
    rect->sizeDelta = fit.size;
    if (fit.masked && !GetComponent<engine::Mask>())
        GetGameObject().AddComponent<engine::Mask>();
}

void EasyRotate::Stop() {
    isRotating = false;
    if (resetOnStop)
        GetTransform().localRotation = 0;
}

void EasyRotate::Update() {
    if (!isRotating || rotationSpeed.z == 0)
        return;
    // `rotationSpeed.z` is the number of seconds for a full turn, not a speed: with 4, a frame of
    // 0.5 s adds 45 degrees. A negative value turns the other way, and zero is excluded above
    // because it is the divisor.
    GetTransform().localRotation += engine::Time::Delta() * 360.0f / rotationSpeed.z;
}

namespace {
novel::LocalizationService* localizationIfAny() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<novel::LocalizationService>() : nullptr;
}
} // namespace

void StaticImageTranslationBehavior::OnEnable() {
    image = GetComponent<engine::Image>();
    // Kept only the first time: on a later enable the image may already show a translated picture.
    if (image && !authored)
        authored = image->sprite;
    auto* l10n = localizationIfAny();
    if (!l10n)
        return;
    // The task captures a handle and not `this`, so a call after the component is gone does
    // nothing.
    engine::Handle<StaticImageTranslationBehavior> self(this);
    localeTask = l10n->AddChangeLocaleTask(0, [self](const std::string& locale) {
        if (self)
            self->apply(locale);
        return engine::CompletedTask();
    });
    // Locale changes made while the component was disabled did not reach it, so the current one is
    // applied now.
    LoadImageForCurrentLanguage();
}

void StaticImageTranslationBehavior::OnDisable() {
    if (auto* l10n = localizationIfAny(); l10n && localeTask)
        l10n->RemoveChangeLocaleTask(localeTask);
    localeTask = 0;
}

void StaticImageTranslationBehavior::LoadImageForCurrentLanguage() {
    if (auto* l10n = localizationIfAny())
        apply(l10n->SelectedLocale());
}

void StaticImageTranslationBehavior::apply(const std::string& locale) {
    auto* l10n = localizationIfAny();
    if (!image || !l10n || locale.empty() || locale == lastAppliedLanguage)
        return;
    // The source locale shows the picture as authored, also after another locale had replaced it.
    if (locale == l10n->Settings().sourceLocale) {
        if (authored)
            image->sprite = *authored;
        lastAppliedLanguage = locale;
        return;
    }
    const std::string wanted = refName + "_" + locale;
    // The name is built like "Logo_ja". Without such an entry the picture and
    // `lastAppliedLanguage` both stay as they are, so the same locale is looked up again on the
    // next call.
    if (!engine::Catalogue::Instance().Contains(wanted))
        return;
    image->sprite = {wanted};
    lastAppliedLanguage = locale;
}

void BadgeVFXController::ParseAndExecuteArgsById(const std::string& badgeId) {
    auto* db = GlobalDB::Instance();
    if (!db || !db->InventoryData)
        return;
    auto* item = db->InventoryData->TryGetValue(badgeId);
    // An unknown id or an item of another category leaves both effects as they were.
    if (item && item->catagroy == InventoryCatagory::Mark)
        ParseAndExecuteArgs(*item);
}

void BadgeVFXController::ParseAndExecuteArgs(const InventoryConfigDB& item) {
    // A missing argument is parsed as empty text. Both effects are set on every call, so an option
    // that is absent turns its effect off.
    const CmdOptParser options(item.extArg.value_or(""));
    SetRotationEnabled(options.TryGetOpt(InventoryConfigDB::SPECIAL_ARG_ROT));
    SetShineEnabled(options.TryGetOpt(InventoryConfigDB::SPECIAL_ARG_SHINE));
}

void BadgeVFXController::SetRotationEnabled(bool enable) {
    auto* spin = _easyRotate.Get();
    if (!spin)
        return;
    spin->SetEnabled(enable);
    // `Stop` is called directly and so works on the component just disabled, including the reset
    // of its rotation when `resetOnStop` is set.
    enable ? spin->Play() : spin->Stop();
}

void BadgeVFXController::SetShineEnabled(bool enable) {
    auto* shine = _shineEffect.Get();
    if (!shine)
        return;
    shine->SetEnabled(enable);
    enable ? shine->Play() : shine->Stop();
}
