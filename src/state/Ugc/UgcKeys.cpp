/*
 * Makes and checks the keys that name puzzle folders, and reports the locale for puzzle texts,
 * falling back to "en" when there is no container, no localization service or no selected locale.
 */
#include "state/Ugc/UgcKeys.h"

#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include <fmt/format.h>
#include <random>

std::string NewUgcKey() {
    static std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    // Version 4, variant 10.
    const std::uint64_t versioned = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // The two top bits become 10, so the fourth group starts with 8, 9, a or b.
    const std::uint64_t varied = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", versioned >> 32, (versioned >> 16) & 0xFFFF,
                       versioned & 0xFFFF, varied >> 48, varied & 0xFFFFFFFFFFFFull);
}

bool IsUsableUgcKey(std::string_view key) {
    if (key.empty() || key == "." || key == "..")
        return false;
    // The explicit length keeps the NUL in the set.
    return key.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string UgcLocale() {
    auto* services = novel::ServiceContainer::Current();
    auto* l10n = services ? services->TryGet<novel::LocalizationService>() : nullptr;
    if (!l10n || l10n->SelectedLocale().empty())
        return "en";
    return l10n->SelectedLocale();
}
