/*
 * Records a yes or no answer on top of the common popup and moves the dialog within the scene tree
 * after its fade. Each button goes through `choose`, which turns input away while the dialog is
 * hidden, before the base class acts.
 */
#include "puzzle/HintPopupUI.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

VRELLIN_COMPONENT(HintPopupUI) {
    VRELLIN_INHERIT(PopupCommonUI);
    VRELLIN_FIELD(extraText);
}

void HintPopupUI::Awake() {
    PopupCommonUI::Awake();
    allowCancel->SetValue(true);
}

void HintPopupUI::Init(const std::string& descText, const std::string& extra, HintUI* /*hintUI*/) {
    SetBody(descText);
    if (extraText)
        extraText->SetText(extra);
    choice = None;
}

void HintPopupUI::OnYesClicked() {
    // The choice is stored before the base handler runs, so code which that handler wakes can
    // already collect it.
    if (choose(Yes))
        PopupCommonUI::OnYesClicked();
}

void HintPopupUI::OnNoClicked() {
    if (choose(No))
        PopupCommonUI::OnNoClicked();
}

void HintPopupUI::OnCancelClicked() {
    if (choose(None))
        PopupCommonUI::OnCancelClicked();
}

bool HintPopupUI::choose(Choice chosen) {
    if (!IsVisible())
        return false;
    // A cancel keeps whatever was chosen before.
    if (chosen != None) {
        choice = chosen;
        engine::Log::Info("呱");
    }
    returnToSceneUI().Forget();
    return true;
}

engine::Task<> HintPopupUI::returnToSceneUI() {
    co_await engine::Delay(std::chrono::duration<float>(fadeTime));
    // The scene is looked up after the fade, so the one active then counts. Without a root named
    // "UI" the dialog stays where it is.
    for (engine::GameObject* root : engine::SceneManager::Instance().ActiveScene().Roots())
        if (root->Name() == "UI") {
            GetGameObject().SetParent(root);
            co_return;
        }
}
