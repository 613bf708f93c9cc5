#pragma once

#include "ui/PopupCommonBase.h"

#include "engine/async/Task.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Toggle.h"

/// The settings: quick start, quick ask, and the rows of the settings dropdowns (what skipping skips, the screen).
/// Each change takes effect at once; closing saves them.
class ConfigUI : public PopupCommonBase {
public:
    engine::Handle<engine::GameObject> windowModeRoot;
    engine::Handle<engine::GameObject> resolutionRoot;
    engine::Handle<engine::GameObject> skipModeRoot;
    engine::Handle<engine::GameObject> quickStartRoot;
    engine::Handle<engine::GameObject> quickAskRoot;
    engine::Handle<engine::Toggle> enableQuickStartToggle;
    engine::Handle<engine::Toggle> disableQuickStartToggle;
    engine::Handle<engine::Toggle> enableQuickAskToggle;
    engine::Handle<engine::Toggle> disableQuickAskToggle;
    /// Opens the language popup.
    engine::Handle<engine::Button> languageBtn;

    void ConfigurePlatformSpecificOptions();
    void OnCancelClicked() override;

    void Awake() override;
    void OnEnable() override;

private:
    void bindToggle(engine::Handle<engine::Toggle>& toggle, std::function<void()> turnedOn);
    engine::Task<> openLanguage();

    bool bound = false;
};
