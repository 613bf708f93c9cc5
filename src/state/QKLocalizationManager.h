#pragma once

#include "state/LocaleChoice.h"

#include "novel/resources/Localization.h"
#include "novel/services/Service.h"

#include <functional>

/// The game's locale service: the engine's, which picks the start locale when the settings load.
class QKLocalizationManager : public novel::LocalizationService, public novel::ISettingsStatefulService {
public:
    /// What the start locale depends on, read when the settings load: the run's override, the channel flag, the
    /// preference "locale", the platform's locale and the device's language.
    using InputsReader = std::function<StartLocaleInputs()>;

    QKLocalizationManager(LocaleConfiguration locales, InputsReader readInputs);

    const LocaleConfiguration& Locales() const { return locales; }
    /// The start locale is never written back: only the language panel stores the preference.
    void SaveServiceState(novel::SettingsStateMap&) override {}
    engine::Task<> LoadServiceState(const novel::SettingsStateMap&) override;

    /// The inputs of this run: `TmpData`, the build's settings, the stored preference, the platform and $LANG.
    static StartLocaleInputs ReadRunInputs();

private:
    LocaleConfiguration locales;
    InputsReader readInputs;
};
