/*
 * Collects the labels below a component once and sets their typography from the settings of the
 * selected locale's language group. Binding to the UI service applies the settings straight away,
 * and each font change that the service reports applies them again. The base class drives this and
 * asks its subclasses three things: whether a group has settings, how to put them on a label, and
 * where another changer of the same kind takes over. The reader at the end parses size settings
 * from text.
 */
#include "ui/QKFontChangers.h"

#include "story/ui/QKUIManager.h"

#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include "engine/Errors.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/WordLine.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

VRELLIN_COMPONENT(QKFontIntervalChanger) {
    VRELLIN_FIELD(includeChildren);
    VRELLIN_FIELD(cjkSettings);
    VRELLIN_FIELD(latinSettings);
}

VRELLIN_COMPONENT(QKFontSizeSettingAsset) {
    VRELLIN_FIELD(settings);
}

VRELLIN_COMPONENT(QKFontSizeChanger) {
    VRELLIN_FIELD(includeChildren);
    VRELLIN_FIELD(cjkOverrideSettings);
    VRELLIN_FIELD(cjkDefaultSettings);
    VRELLIN_FIELD(latinOverrideSettings);
    VRELLIN_FIELD(latinDefaultSettings);
    // Panels made before the shared settings assets name the inline settings so.
    type.Field("cjkSettings", &QKFontSizeChanger::cjkOverrideSettings);
    type.Field("latinSettings", &QKFontSizeChanger::latinOverrideSettings);
}

void QKFontChangerBase::Awake() {
    InitializeTargetTexts();
}

void QKFontChangerBase::InitializeTargetTexts() {
    // Clearing first lets a repeated call rebuild the list instead of doubling it.
    targetTexts.clear();
    if (includeChildren)
        collect(GetGameObject());
    else if (auto* label = GetComponent<engine::Label>())
        targetTexts.emplace_back(label);
}

void QKFontChangerBase::collect(engine::GameObject& object) {
    if (auto* label = object.GetComponent<engine::Label>())
        targetTexts.emplace_back(label);
    // Only children are tested, so the object that starts the walk is collected although it
    // carries a changer itself. A child with its own changer is skipped with everything below it.
    for (auto* child : object.Children())
        if (!SameKindOn(*child))
            collect(*child);
}

// The UI service may start after the panel wakes; the changer binds on the first frame it is there.
void QKFontChangerBase::OnEnable() {
    bind();
}

void QKFontChangerBase::Update() {
    if (!bound)
        bind();
}

void QKFontChangerBase::bind() {
    auto* ui = QKUIManager::Current();
    if (!ui)
        return;
    // Update tries again each frame until this is set, so the handler is added once per enabling.
    bound = true;
    ui->onFontNameChanged.Add(*this, &QKFontChangerBase::HandleFontNameChanged);
    ApplyCurrentSettings();
}

void QKFontChangerBase::OnDisable() {
    if (auto* ui = QKUIManager::Current(); ui && bound)
        ui->onFontNameChanged.Remove(*this, &QKFontChangerBase::HandleFontNameChanged);
    // Cleared even when the service is gone, so that the next enabling binds to the one running
    // then.
    bound = false;
}

void QKFontChangerBase::ApplyCurrentSettings() {
    auto* services = novel::ServiceContainer::Current();
    auto* l10n = services ? services->TryGet<novel::LocalizationService>() : nullptr;
    if (!l10n || targetTexts.empty())
        return;
    const LanguageType group = GetLanguageType(l10n->SelectedLocale());
    if (!HasSettings(group))
        return;
    for (const auto& label : targetTexts)
        if (label)
            ApplySettings(*label, group);
}

void QKFontIntervalChanger::ApplySettings(engine::Label& label, LanguageType group) const {
    const glm::vec3 spacing = group == LanguageType::CJK ? cjkSettings : latinSettings;
    label.style.characterSpacing = spacing.x;
    label.style.lineSpacing = spacing.y;
    label.paragraphSpacing = spacing.z;
}

bool QKFontIntervalChanger::SameKindOn(const engine::GameObject& object) const {
    return object.GetComponent<QKFontIntervalChanger>() != nullptr;
}

std::optional<FontSizeSettings> QKFontSizeChanger::EffectiveSettings(LanguageType group) const {
    const auto& shared = group == LanguageType::CJK ? cjkDefaultSettings : latinDefaultSettings;
    // A shared asset that holds no value falls through to the inline settings below.
    if (shared && shared->settings)
        return shared->settings;
    return group == LanguageType::CJK ? cjkOverrideSettings : latinOverrideSettings;
}

void QKFontSizeChanger::ApplySettings(engine::Label& label, LanguageType group) const {
    // ApplyCurrentSettings asks HasSettings before it reaches a label, so the optional holds a
    // value here; another caller would have to check first.
    const FontSizeSettings settings = *EffectiveSettings(group);
    label.autoSize = settings.autoSize;
    if (settings.autoSize) {
        label.maxSize = settings.fontSize;
        label.minSize = settings.minFontSize;
    } else {
        label.fontSize = settings.fontSize;
    }
}

bool QKFontSizeChanger::SameKindOn(const engine::GameObject& object) const {
    return object.GetComponent<QKFontSizeChanger>() != nullptr;
}

void engine::FieldReader<FontSizeSettings>::Read(std::string_view text, FontSizeSettings& value, FieldContext&) {
    // "55 auto 32" has three words and gives a maximum of 55 and a minimum of 32. "48" has one and
    // leaves the minimum as it was.
    const WordLine line(text, "font size", 0);
    if (line.WordCount() != 1 && !(line.WordCount() == 3 && line.Word(1) == "auto"))
        throw AssetError(fmt::format("font size '{}' is not 'SIZE' or 'MAX auto MIN'", text));
    value.fontSize = line.ToNumber(line.Word(0));
    value.autoSize = line.WordCount() == 3;
    if (value.autoSize)
        value.minFontSize = line.ToNumber(line.Word(2));
}
