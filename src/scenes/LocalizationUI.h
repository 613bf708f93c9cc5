#pragma once

#include "ui/PopupCommonBase.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Dropdown.h"

#include <string>
#include <vector>

/// The language popup: the locales the game offers, the one picked switched to at once and remembered for the
/// next start.
class LocalizationUI : public PopupCommonBase {
public:
    static constexpr const char* LocalePrefsKey = "locale";

    engine::Handle<engine::Dropdown> languageDropdown;

    void Setup();
    static std::vector<std::string> GetAvailableLocales();
    static std::string GetLabelForLocale(const std::string& locale);
    /// The entry of `selected`, ignoring case; 0 when the list lacks it.
    static int GetSelectedLocaleIndex(const std::vector<std::string>& locales, const std::string& selected);
    void InitializeOptions(bool silent);
    engine::Task<> OnLanguageDropdownChanged(int index);
    const std::vector<std::string>& AvailableLocales() const { return availableLocales; }

    void Awake() override;

private:
    std::vector<std::string> availableLocales;
    bool bound = false;
};
