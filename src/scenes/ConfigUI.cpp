/*
 * Connects the settings toggles to the shared QKCommonSettingsService and back. Awake() binds
 * listeners that write into the service, OnEnable() copies the stored values onto the toggles, and
 * OnCancelClicked() has the script player's state save them before the popup closes. Each setting
 * is a pair of toggles, one for on and one for off, filled with opposite values.
 */
#include "scenes/ConfigUI.h"

#include "scenes/LocalizationUI.h"
#include "scenes/MenuPanels.h"
#include "state/GlobalBehavior.h"
#include "story/services/QKCommonSettingsService.h"
#include "ui/SoundCue.h"

#include "engine/assets/Reflection.h"
#include "novel/services/ServiceContainer.h"
#include "novel/state/StateManager.h"

VRELLIN_COMPONENT(ConfigUI) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_FIELD(windowModeRoot);
    VRELLIN_FIELD(resolutionRoot);
    VRELLIN_FIELD(skipModeRoot);
    VRELLIN_FIELD(quickStartRoot);
    VRELLIN_FIELD(quickAskRoot);
    VRELLIN_FIELD(enableQuickStartToggle);
    VRELLIN_FIELD(disableQuickStartToggle);
    VRELLIN_FIELD(enableQuickAskToggle);
    VRELLIN_FIELD(disableQuickAskToggle);
    VRELLIN_FIELD(languageBtn);
}

namespace {

QKCommonSettingsService* Settings() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<QKCommonSettingsService>() : nullptr;
}

novel::ScriptPlayer* Player() {
    auto* root = GlobalBehavior::Instance();
    return root ? root->scriptPlayer : nullptr;
}

void SetRow(engine::Handle<engine::GameObject>& row, bool shown) {
    if (row)
        row->SetActive(shown);
}

void SetQuietly(engine::Handle<engine::Toggle>& toggle, bool on) {
    if (toggle)
        toggle->SetIsOnWithoutNotify(on);
}

} // namespace

void ConfigUI::Awake() {
    PopupCommonBase::Awake();
    ConfigurePlatformSpecificOptions();
    // The rows are set on each Awake(), but the listeners are added once; otherwise one language
    // click would run openLanguage() twice.
    if (bound)
        return;
    bound = true;
    bindToggle(enableQuickStartToggle, [] {
        if (auto* settings = Settings())
            settings->QuickStart = true;
    });
    bindToggle(disableQuickStartToggle, [] {
        if (auto* settings = Settings())
            settings->QuickStart = false;
    });
    bindToggle(enableQuickAskToggle, [] {
        if (auto* settings = Settings())
            settings->QuickAsk = true;
    });
    bindToggle(disableQuickAskToggle, [] {
        if (auto* settings = Settings())
            settings->QuickAsk = false;
    });
    if (languageBtn)
        languageBtn->onClick.Listen([this] { openLanguage().Forget(); }, this).Keep();
}

void ConfigUI::bindToggle(engine::Handle<engine::Toggle>& toggle, std::function<void()> turnedOn) {
    if (!toggle)
        return;
    toggle->onValueChanged
        .Listen(
            [turnedOn = std::move(turnedOn)](bool isOn) {
                // Turning a choice off is the other one turning on; only that one acts.
                if (isOn)
                    turnedOn();
            },
            this)
        .Keep();
}

void ConfigUI::ConfigurePlatformSpecificOptions() {
    SetRow(resolutionRoot, false);
    SetRow(windowModeRoot, false);
    SetRow(skipModeRoot, true);
    SetRow(quickStartRoot, true);
    // The quick ask row stays hidden, yet its toggles are bound and filled like the others, so
    // they hold the right values should the row be shown.
    SetRow(quickAskRoot, false);
}

void ConfigUI::OnEnable() {
    ConfigurePlatformSpecificOptions();
    const auto* settings = Settings();
    const bool quickStart = settings && settings->QuickStart;
    const bool quickAsk = settings && settings->QuickAsk;
    // Set without notifying, so that filling the toggles doesn't run the listeners and write back
    // into the service. With QuickStart true the pair reads on and off; without a service both
    // settings show as off.
    SetQuietly(enableQuickStartToggle, quickStart);
    SetQuietly(disableQuickStartToggle, !quickStart);
    SetQuietly(enableQuickAskToggle, quickAsk);
    SetQuietly(disableQuickAskToggle, !quickAsk);
}

void ConfigUI::OnCancelClicked() {
    // The save is started but not awaited, so closing doesn't wait for it. Without a script player
    // the popup closes and no save is started here.
    if (auto* player = Player())
        player->State().SaveSettings().Forget();
    PopupCommonBase::OnCancelClicked();
}

engine::Task<> ConfigUI::openLanguage() {
    SoundCue::Play("点击气泡");
    if (auto* language = co_await GetOrLoadPanel<LocalizationUI>("LocalizationUI")) {
        language->Setup();
        language->Show();
    }
}
