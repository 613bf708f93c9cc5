#pragma once

#include "engine/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Graphic;
class Image;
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

/// The continue mark of the dialogue box: it fades in and bobs while the script waits for the player's tap.
class QKMainDialogInputIndicator : public engine::Component {
public:
    engine::Handle<engine::Graphic> indicator;

    void Update() override;
    void OnDestroy() override;

    bool Visible() const;
    /// Starts over each time: from transparent, from where the mark rests.
    void Show();
    void Hide();

private:
    engine::Tween fade;
    engine::Tween bob;
    float restY = 0;
    bool rested = false;
};
