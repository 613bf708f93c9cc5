#pragma once

#include "engine/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class SkeletonGraphic;
} // namespace engine

namespace novel {
class ScriptPlayer;
}

class QKUIManager;

/// The row of dialogue controls: the story log, auto-play and skip, the last two tinted while their mode is on. The
/// tint follows the player's changes of mode, not the mode it finds when it wakes.
class MainSayControlPanelBehavior : public engine::Component {
public:
    engine::Handle<engine::Button> LogBtn;
    engine::Handle<engine::Button> AutoPlayBtn;
    engine::Handle<engine::Button> SkipBtn;
    engine::Color activeColorMultiplier{1, 0, 0, 1};
    engine::Handle<engine::Image> SkipBtnImage;
    engine::Handle<engine::Image> AutoPlayBtnImage;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OnLogBtnClick();
    void OnAutoPlayBtnClick();
    void OnSkipBtnClick();
    void HandleAutoModeChange(bool enabled);
    void HandleSkipModeChange(bool enabled);

private:
    novel::ScriptPlayer* player = nullptr;
    QKUIManager* uiManager = nullptr;
    bool seenAutoPlay = false;
    bool seenSkip = false;
};

/// The continue mark of the dialogue box: its skeleton loops "循环" and fades in while the script waits for the
/// player's tap.
class QKMainDialogInputIndicator : public engine::Component {
public:
    engine::Handle<engine::SkeletonGraphic> indicator;

    void Update() override;

    bool Visible() const;
    /// Starts over each time: the loop from the setup pose, the fade from transparent.
    void Show();
    void Hide();

private:
    engine::Tween fade;
};
