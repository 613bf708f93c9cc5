#pragma once

#include "ui/QKCustomUI.h"
#include "ui/UIEffectModifierBase.h"

#include "engine/async/Task.h"
#include "engine/render/PostProcessing.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

#include <string>

/// The logo's entrance, the login, and the start button; pressing start dissolves the logo away.
class PressStartUI : public QKCustomUI {
public:
    engine::Handle<engine::Image> logoImg;
    engine::Handle<UIDissloveEffectModifier> dissolveEffect;
    /// The light that sweeps once across the logo when it has landed.
    engine::Handle<UIShineEffectModifier> shineEffect;
    engine::Handle<engine::Button> pressStartBtn;
    /// The blinking prompt.
    engine::Handle<engine::CanvasGroup> pressStartCg;
    engine::Handle<engine::Label> versionText;
    engine::Handle<engine::CanvasGroup> titleDescCg;
    engine::Handle<engine::Label> healthHintText;
    /// The lens the title is seen through while the panel waits: everything below the panel's canvas lies out of
    /// focus, the panel itself stays sharp.
    float dofFocusDistance = 100;
    float dofAperture = 12;

    /// True once start was pressed and the logo has gone; false when the login restored a cloud save and the title
    /// is being loaded again.
    engine::Task<bool> WaitForPressStart();
    engine::Task<> HandlePressStarted();
    void UpdateHealthHintText();
    /// Draws the logo of the new language and rewrites the version line.
    engine::Task<> HandleLocaleChanged(std::string locale) override;
    /// The version line with the health advice that a Chinese release carries.
    static std::string HealthHint(const std::string& version, bool chineseChannel);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> waitForClick();
    /// Switches the depth of field of the main camera's effects on or off, when there are any.
    void setDepthOfField(bool on);
    void onPressed() { pressed = true; }
    /// The logo's material: the dissolve, or the shine, never both.
    void useDissolve(bool dissolve);
    engine::Task<> shine();

    engine::Tween promptBlink;
    bool pressed = false;
    /// Found when the panel is made; none where no camera service runs.
    engine::DepthOfFieldSettings* dofEffect = nullptr;
    bool dofOn = false;
};
