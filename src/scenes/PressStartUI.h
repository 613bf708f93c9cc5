#pragma once

#include "ui/QKCustomUI.h"
#include "ui/UIEffectModifierBase.h"

#include "engine/async/Task.h"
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
    engine::Handle<engine::Button> pressStartBtn;
    /// The blinking prompt.
    engine::Handle<engine::CanvasGroup> pressStartCg;
    engine::Handle<engine::Label> versionText;
    engine::Handle<engine::CanvasGroup> titleDescCg;
    engine::Handle<engine::Label> healthHintText;

    /// True once start was pressed and the logo has gone; false when the login restored a cloud save and the title
    /// is being loaded again.
    engine::Task<bool> WaitForPressStart();
    engine::Task<> HandlePressStarted();
    void UpdateHealthHintText();
    /// Draws the logo of the new language and rewrites the version line.
    engine::Task<> HandleLocaleChanged(std::string locale) override;
    /// The version line with the health advice that a Chinese release carries.
    static std::string HealthHint(const std::string& version, bool chineseChannel);

private:
    engine::Task<> waitForClick();
    void onPressed() { pressed = true; }

    engine::Tween promptBlink;
    bool pressed = false;
};
