#include "core/TemplateLoading.h"

#include "novel/services/ServiceContainer.h"

#include <stdexcept>

namespace Utils {

namespace {

novel::LocalizationService& localization() {
    auto* services = novel::ServiceContainer::Current();
    auto* l10n = services ? services->TryGet<novel::LocalizationService>() : nullptr;
    if (!l10n)
        throw std::logic_error("resource loaders need the localisation service");
    return *l10n;
}

} // namespace

std::unique_ptr<novel::LocalizableResourceLoader> CreateLocalizableResourceLoader(std::string prefix) {
    auto& l10n = localization();
    return std::make_unique<novel::LocalizableResourceLoader>(l10n.providers, &l10n, std::move(prefix));
}

std::unique_ptr<novel::LocalizableResourceLoader> CreateResourceLoader(std::string prefix) {
    return std::make_unique<novel::LocalizableResourceLoader>(localization().providers, nullptr, std::move(prefix));
}

} // namespace Utils
