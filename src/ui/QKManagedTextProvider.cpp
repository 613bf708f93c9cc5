/*
 * Looks up a text record by key, falls back to a default, filters the result if asked, and writes
 * it to the label on the same object. The label is found on waking. Enabling writes the text and
 * registers a task that writes it again on a locale change; disabling takes that task back.
 */
#include "ui/QKManagedTextProvider.h"

#include "state/LocaleChoice.h"
#include "story/services/QKTextManager.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include <algorithm>
#include <cctype>

VRELLIN_COMPONENT(QKManagedTextProvider) {
    VRELLIN_FIELD(key);
    VRELLIN_FIELD(defaultValue);
    VRELLIN_FIELD(enablePlatformFilter);
}

namespace {

// After every task of the change, the documents' reload among them.
constexpr int AfterTheDocuments = 1000;

template <class Service>
Service* service() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<Service>() : nullptr;
}

} // namespace

std::string QKManagedTextProvider::Key() const {
    // An empty key counts as blank too, since all_of holds for an empty range. The unsigned char
    // parameter keeps bytes above 127 valid for isspace.
    const bool blank = std::ranges::all_of(key, [](unsigned char c) { return std::isspace(c) != 0; });
    return blank ? GetGameObject().Name() : key;
}

void QKManagedTextProvider::InvokeValueChanged() {
    auto* texts = service<QKTextManager>();
    auto value = texts ? texts->GetRecordValue(DOCUMENT, Key()) : std::nullopt;
    std::string text = value && !value->empty() ? *value : defaultValue;
    if (enablePlatformFilter)
        text = FilterPlatformTags(text);
    if (label)
        label->SetText(text);
}

void QKManagedTextProvider::Awake() {
    label = GetComponent<engine::Label>();
}

void QKManagedTextProvider::OnEnable() {
    auto* l10n = service<novel::LocalizationService>();
    if (!l10n || !service<QKTextManager>()) {
        engine::Log::Error("[QKManagedTextProvider] {}: no managed-text or localisation service",
                           GetGameObject().Name());
        return;
    }
    changeTask = l10n->AddChangeLocaleTask(AfterTheDocuments,
                                           [self = engine::Handle<QKManagedTextProvider>(this)](const std::string&) {
                                               if (self)
                                                   self->InvokeValueChanged();
                                               return engine::CompletedTask();
                                           });
    // The task runs only on a later locale change, so the text for the current one is written
    // here.
    InvokeValueChanged();
}

void QKManagedTextProvider::OnDisable() {
    if (auto* l10n = service<novel::LocalizationService>(); l10n && changeTask)
        l10n->RemoveChangeLocaleTask(changeTask);
    // Zero means that no task is registered, so disabling after an enabling that found no services
    // removes nothing.
    changeTask = 0;
}
