/*
 * Fills a dropdown with the offered languages and switches the game's locale when one is picked.
 * Setup loads the list of tags, and the dropdown's index refers to that list, so labels and tags
 * must keep the same order. A pick runs the switch with the popup's input blocked, then stores the
 * choice and rebuilds the options.
 */
#include "scenes/LocalizationUI.h"

#include "state/LocaleChoice.h"
#include "story/services/QKTextManager.h"
#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/io/Preferences.h"
#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include <algorithm>
#include <cctype>

VRELLIN_COMPONENT(LocalizationUI) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_FIELD(languageDropdown);
}

namespace {

novel::LocalizationService* Localization() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<novel::LocalizationService>() : nullptr;
}

// The casts are needed because std::tolower is undefined for negative values, which a plain char
// can hold.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

void LocalizationUI::Awake() {
    PopupCommonBase::Awake();
    // Guards against a second listener, which would run each language switch twice.
    if (bound || !languageDropdown)
        return;
    bound = true;
    languageDropdown->onValueChanged.Listen([this](int index) { OnLanguageDropdownChanged(index).Forget(); }, this)
        .Keep();
}

std::vector<std::string> LocalizationUI::GetAvailableLocales() {
    std::vector<std::string> tags;
    for (const auto& [tag, name] : LocaleConfiguration{}.Languages)
        tags.push_back(tag);
    return tags;
}

// The two tags tested first get their names even if the table lacks them. A tag found nowhere is
// returned unchanged, so the entry still has a label.
std::string LocalizationUI::GetLabelForLocale(const std::string& locale) {
    if (locale == "es")
        return "Español";
    if (locale == "pt-BR")
        return "Português (Brasil)";
    // Each language is named in its own words, whatever the current locale.
    for (const auto& [tag, name] : LocaleConfiguration{}.Languages)
        if (tag == locale) {
            if (name == "简体中文")
                return "简体中文";
            if (name == "英语")
                return "English";
            return name;
        }
    return locale;
}

// With the list {"zh-CN", "en"} and the selection "EN" the result is 1. An empty selection also
// gives 0, so the result does not tell whether a match was found.
int LocalizationUI::GetSelectedLocaleIndex(const std::vector<std::string>& locales, const std::string& selected) {
    if (selected.empty())
        return 0;
    for (int i = 0; i < static_cast<int>(locales.size()); ++i)
        if (SameIgnoringCase(locales[i], selected))
            return i;
    return 0;
}

void LocalizationUI::Setup() {
    availableLocales = GetAvailableLocales();
    InitializeOptions(true);
}

void LocalizationUI::InitializeOptions(bool silent) {
    auto* l10n = Localization();
    if (!l10n || !languageDropdown)
        return;
    languageDropdown->ClearOptions();
    std::vector<std::string> labels;
    for (const auto& locale : availableLocales)
        labels.push_back(GetLabelForLocale(locale));
    languageDropdown->AddOptions(labels);
    const int index = GetSelectedLocaleIndex(availableLocales, l10n->SelectedLocale());
    // The silent way selects the entry without raising onValueChanged, which would otherwise start
    // a language switch from a mere refresh.
    if (silent)
        languageDropdown->SetValueWithoutNotify(index);
    else
        languageDropdown->SetValue(index);
    languageDropdown->RefreshShownValue();
}

engine::Task<> LocalizationUI::OnLanguageDropdownChanged(int index) {
    auto* l10n = Localization();
    if (index < 0 || index >= static_cast<int>(availableLocales.size()) || !l10n)
        co_return;
    // A copy is taken because the list may be replaced by Setup while the switch is suspended.
    const std::string locale = availableLocales[index];
    SoundCue::Play("光标选择1");
    Group().interactable = false;
    // Input comes back however the switch ends.
    struct GiveInputBack {
        LocalizationUI* popup;
        // Input follows the visibility, so a popup closed during the switch does not become
        // interactable again.
        ~GiveInputBack() { popup->Group().interactable = popup->IsVisible(); }
    } giveBack{this};
    try {
        co_await l10n->SelectLocale(locale);
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[Localization] switching to '{}' failed: {}", locale, error.what());
        // Leaving here skips the preference, so a locale that failed to load is not stored for the
        // next start.
        co_return;
    }
    auto& preferences = engine::Preferences::Instance();
    preferences.SetString(LocalePrefsKey, locale);
    preferences.Save();
    InitializeOptions(true);
}
