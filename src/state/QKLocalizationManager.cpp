/*
 * Picks the start locale when the settings load: LoadServiceState takes the inputs from the
 * injected reader, or default ones without a reader, passes them to ChooseStartLocale and awaits
 * SelectLocale on the answer.
 */
#include "state/QKLocalizationManager.h"

#include "state/PlatformGateway.h"
#include "state/TmpData.h"

#include "core/Utils.h"
#include "engine/io/Preferences.h"

#include <cstdlib>

// The base class is built before the members, so SourceLocale is read from the parameter before it
// is moved from.
QKLocalizationManager::QKLocalizationManager(LocaleConfiguration locales, InputsReader readInputs)
    : novel::LocalizationService({.sourceLocale = locales.SourceLocale, .root = "Localization"}),
      locales(std::move(locales)),
      readInputs(std::move(readInputs)) {}

engine::Task<> QKLocalizationManager::LoadServiceState(const novel::SettingsStateMap&) {
    co_await SelectLocale(ChooseStartLocale(locales, readInputs ? readInputs() : StartLocaleInputs{}));
}

StartLocaleInputs QKLocalizationManager::ReadRunInputs() {
    StartLocaleInputs inputs;
    inputs.languageOverride = TmpData::Instance().LanguageOverride;
    inputs.channel = Utils::IsCNChannel();
    if (auto stored = engine::Preferences::Instance().GetString("locale"); !stored.empty())
        inputs.preference = stored;
    if (auto* platform = IPlatformGateway::Current())
        inputs.platformLocale = platform->GetLocale();
    // The first variable that is set and not empty wins, so an empty LC_ALL lets LANG through.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) {
            inputs.systemLanguage = SystemLanguageFromLocale(value);
            break;
        }
    return inputs;
}
