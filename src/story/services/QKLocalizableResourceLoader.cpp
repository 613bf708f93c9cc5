/*
 * Builds the ordered list of places where a localized resource is looked up. The effective locale
 * comes first, then one fallback locale derived from it, then the plain source folders. Each
 * rebuild starts from an empty list, and the order of insertion is the order of preference.
 */
#include "story/services/QKLocalizableResourceLoader.h"

#include "novel/script/Command.h"

std::string QKLocalizableResourceLoader::GetEffectiveLocale() const {
    if (overrideLocale)
        return *overrideLocale;
    if (l10n && !l10n->IsSourceLocaleSelected())
        return l10n->SelectedLocale();
    return "zh-CN";
}

// Case does not matter, so "ZH-tw" and "JA" match. A bare "zh" lacks the hyphen and counts as
// neither, which leads to the English fallback.
bool QKLocalizableResourceLoader::IsCJLocale(const std::string& locale) {
    auto lower = novel::ToLowerAscii(locale);
    return !lower.empty() && (lower.starts_with("zh-") || lower == "ja");
}

std::optional<std::string> QKLocalizableResourceLoader::DetermineFallbackLocale(const std::string& currentLocale) {
    if (currentLocale.empty())
        return "en";
    std::string fallback = IsCJLocale(currentLocale) ? "zh-CN" : "en";
    // "zh-TW" falls back to "zh-CN", while "zh-CN" and "en" would fall back to themselves and so
    // have none.
    if (fallback == currentLocale)
        return std::nullopt;
    return fallback;
}

void QKLocalizableResourceLoader::InitializeProvisionSources() {
    sources.clear();
    auto addLocale = [&](const std::string& locale) {
        if (!l10n)
            return;
        for (auto provider : l10n->providers)
            sources.push_back({provider, join(l10n->Settings().root + "/" + locale, sourcePrefix)});
    };
    auto current = GetEffectiveLocale();
    if (!current.empty())
        addLocale(current);
    if (fallbackToSource && !current.empty())
        if (auto fallback = DetermineFallbackLocale(current); fallback && !fallback->empty() && *fallback != current)
            addLocale(*fallback);
    if (fallbackToSource)
        for (auto provider : sourceProviders)
            sources.push_back({provider, sourcePrefix});
}
