/*
 * Keeps an image's sprite in step with the selected locale. `Awake` looks up the image and the
 * localisation service, registers a task for locale changes and makes a loader for the picture's
 * folder. That task runs `LoadSpriteAsync`, and `OnDestroy` releases the loader's resources and
 * removes the task.
 */
#include "state/ManagedSpriteProvider.h"

#include "state/QKLocalizationManager.h"

#include "core/TemplateLoading.h"
#include "novel/services/ServiceContainer.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(ManagedSpriteProvider) {
    VRELLIN_FIELD(refName);
}

namespace {

// "ui/title" splits into folder "ui" and file "title"; without a slash the folder is empty and the
// whole path is the file.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string fileOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void ManagedSpriteProvider::Awake() {
    imageComponent = GetComponent<engine::Image>();
    auto* services = novel::ServiceContainer::Current();
    l10n = services ? services->TryGet<novel::LocalizationService>() : nullptr;
    if (!l10n) {
        engine::Log::Error("[ManagedSpriteProvider] {}: no localisation service", GetGameObject().Name());
        return;
    }
    // Captures a handle instead of `this`, so a task that runs after the component is gone
    // completes without touching it.
    changeTask = l10n->AddChangeLocaleTask(0, [self = engine::Handle<ManagedSpriteProvider>(this)](const std::string&) {
        return self ? self->LoadSpriteAsync() : engine::CompletedTask();
    });
    sprLoader = Utils::CreateLocalizableResourceLoader(folderOf(refName));
}

void ManagedSpriteProvider::OnDestroy() {
    if (sprLoader)
        sprLoader->ReleaseAll(this);
    if (l10n && changeTask)
        l10n->RemoveChangeLocaleTask(changeTask);
    changeTask = 0;
}

engine::Task<> ManagedSpriteProvider::LoadSpriteAsync() {
    if (refName.empty() || !sprLoader || !l10n)
        co_return;
    const std::string fileName = fileOf(refName);
    const std::string& locale = l10n->SelectedLocale();
    // Only this manager knows a separate default locale; with other services the source locale
    // takes its place.
    auto* locales = dynamic_cast<const QKLocalizationManager*>(l10n);
    const std::string defaultLocale = locales ? locales->Locales().DefaultLocale : l10n->Settings().sourceLocale;
    std::optional<std::string> found;
    // With "title" and the non-default locale "ja", "title_ja" is tried before "title"; for the
    // default locale the plain name is the only one.
    if (locale != defaultLocale)
        found = sprLoader->Locate(fileName + "_" + locale);
    if (!found)
        found = sprLoader->Locate(fileName);
    if (!found) {
        engine::Log::Error("Failed to load sprite with reference name: {} (fileName: {}). Error: no such picture",
                           refName, fileName);
        co_return;
    }
    if (imageComponent)
        imageComponent->sprite = {*found};
}
