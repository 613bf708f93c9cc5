/*
 * Chooses the asset name of the logo picture for a locale, trying the localized picture before the
 * common one.
 */
#include "scenes/GameLogo.h"

#include "engine/assets/Catalogue.h"
#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include <stdexcept>

std::string GameLogoAsset(std::string_view locale) {
    auto& catalogue = engine::Catalogue::Instance();
    // An empty locale skips this lookup, so the bare prefix "Misc/logo_" is never asked for.
    if (const std::string localized = "Misc/logo_" + std::string(locale);
        !locale.empty() && catalogue.Contains(localized))
        return localized;
    if (!catalogue.Contains("Misc/logo"))
        throw std::runtime_error("Misc/logo: no picture of the game's logo");
    return "Misc/logo";
}

// Without a container or a localization service the locale stays empty, which leads to the common
// logo.
std::string GameLogoAsset() {
    std::string locale;
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* l10n = services->TryGet<novel::LocalizationService>())
            locale = l10n->SelectedLocale();
    return GameLogoAsset(locale);
}
