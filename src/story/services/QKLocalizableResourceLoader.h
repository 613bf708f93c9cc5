#pragma once

#include "novel/resources/LocalizableResourceLoader.h"

#include <optional>
#include <string>

/// The game's locale fallback: the locale in force, then Simplified Chinese for Chinese and Japanese locales or
/// English for the others, then the source resources.
class QKLocalizableResourceLoader : public novel::LocalizableResourceLoader {
public:
    using LocalizableResourceLoader::LocalizableResourceLoader;

    void InitializeProvisionSources() override;
    /// The override locale, else the selected one unless it is the source locale, else "zh-CN".
    std::string GetEffectiveLocale() const;
    static std::optional<std::string> DetermineFallbackLocale(const std::string& currentLocale);
    static bool IsCJLocale(const std::string& locale);
};
