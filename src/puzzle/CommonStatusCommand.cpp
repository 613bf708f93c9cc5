/*
 * Wires the status bar's buttons to their actions and keeps its stamina label in step with the
 * current record. `Awake` works out which scene it is in and subscribes the buttons, `OnEnable`
 * attaches the label to the record and slides the bar in, and `OnDisable` detaches it. Handlers
 * that have to wait start a coroutine and return at once, so nothing reports back to the click.
 */
#include "puzzle/CommonStatusCommand.h"

#include "puzzle/GoodNoteUI.h"
#include "puzzle/ZuroExit.h"
#include "puzzle/ZuroPanels.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/RewardAds.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "ui/DialogUtils.h"
#include "ui/QKCustomUI.h"
#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

VRELLIN_COMPONENT(CommonStatusCommand) {
    VRELLIN_FIELD(duration);
    VRELLIN_FIELD(option);
    VRELLIN_FIELD(help);
    VRELLIN_FIELD(goodNote);
    VRELLIN_FIELD(mute);
    VRELLIN_FIELD(stopDebug);
    VRELLIN_FIELD(hide);
    VRELLIN_FIELD(staText);
    VRELLIN_FIELD(AddStaIconObj);
    VRELLIN_FIELD(AddStaBtn);
    VRELLIN_FIELD(saveBtn);
    VRELLIN_METHOD(OnHelpBtnClicked);
    VRELLIN_METHOD(OnStopDebugBtnClicked);
    VRELLIN_METHOD(OnGoodNoteBtnClicked);
    VRELLIN_METHOD(OnOptionBtnClicked);
}

namespace {

// Not owned. An editor has to be replaced here, for example with `Use(nullptr)`, before it is
// destroyed, or `Current` would hand out a dangling pointer.
IUgcStoryEditor* currentEditor = nullptr;

} // namespace

IUgcStoryEditor* IUgcStoryEditor::Current() {
    return currentEditor;
}

void IUgcStoryEditor::Use(IUgcStoryEditor* editor) {
    currentEditor = editor;
}

std::string HelpDialogName(bool editor) {
    return editor ? "ZuroUgcHelpDialog" : "ZuroHelpDialog";
}

void CommonStatusCommand::Awake() {
    statusTransform = GetComponent<engine::RectTransform>();
    // Taken once here rather than on each showing, so a slide that was cut short cannot shift the
    // resting height.
    if (statusTransform)
        restY = statusTransform->localPosition.y;
    const std::string& sceneName = engine::SceneManager::Instance().ActiveScene().Name();
    if (sceneName == "ZuroUGC" && saveBtn) {
        saveBtn->GetGameObject().SetActive(true);
        bindings.push_back(saveBtn->onClick.Listen([this] { OnSaveBtnClicked(); }, this));
        // Read again by the help button, which opens a different popup in the editor.
        isUgc = true;
    } else {
        engine::Log::Info("Name: {}", sceneName);
    }
    if (mute) {
        mute->GetGameObject().SetActive(true);
        bindings.push_back(mute->onClick.Listen([this] { OnMuteBtnClicked(); }, this));
    }
    if (help)
        bindings.push_back(help->onClick.Listen([this] { OnHelpBtnClicked(); }, this));
    if (auto* bottle = GetGameObject().Find("DriftBottleGroup"))
        bottle->SetActive(true);
    if (stopDebug)
        stopDebug->GetGameObject().SetActive(false);
    if (AddStaIconObj)
        AddStaIconObj->SetActive(true);
    if (AddStaBtn) {
        AddStaBtn->interactable = true;
        bindings.push_back(AddStaBtn->onClick.Listen([this] { onAddPieceBtnClicked(); }, this));
    }
}

void CommonStatusCommand::OnEnable() {
    // The label follows the record's stamina, whichever record is current when the bar shows.
    stopListening();
    if (auto record = GlobalData::SharedInstance(); record && staText) {
        // Held weakly, so the bar does not keep a replaced record alive and still unhooks from the
        // very record it hooked, not from the one current by then.
        listened = record;
        record->stam.AddListener({*this, &CommonStatusCommand::showStamina}, true);
    }
    if (!statusTransform)
        return;
    const float height = statusTransform->Size().y;
    // With a rest of 500 and a bar height of 80, the bar jumps to 580 and then eases down to 500
    // over `duration` seconds.
    statusTransform->localPosition.y = restY + height;
    engine::Tweens::Move(*statusTransform, {statusTransform->localPosition.x, restY},
                         std::chrono::duration<float>(duration))
        .SetEase(engine::Ease::OutSine)
        .SetLink(*this);
}

void CommonStatusCommand::OnDisable() {
    stopListening();
}

// A second call does nothing, because the weak pointer is empty after the first. The listener is
// removed by the same pair of object and method it was added with, so the two must stay alike.
void CommonStatusCommand::stopListening() {
    if (auto record = listened.lock())
        record->stam.RemoveListener({*this, &CommonStatusCommand::showStamina});
    listened.reset();
}

void CommonStatusCommand::showStamina(int value) {
    if (staText)
        staText->SetText(std::to_string(value));
}

void CommonStatusCommand::OnHelpBtnClicked() {
    showPanel(HelpDialogName(isUgc)).Forget();
}

// Takes the name by value: callers forget the task at once, and the coroutine needs its own copy
// to outlast their temporary string.
engine::Task<> CommonStatusCommand::showPanel(std::string name) {
    if (auto* panel = co_await GetOrLoadPanel<QKCustomUI>(name, true))
        panel->Show();
}

void CommonStatusCommand::OnMuteBtnClicked() {
    if (auto* root = GlobalBehavior::Instance(); root && root->muteMusic)
        root->muteMusic(true);
}

void CommonStatusCommand::onAddPieceBtnClicked() {
    SoundCue::Play("di1");
    Utils::ShowResAddSta(1, true).Forget();
}

void CommonStatusCommand::OnSaveBtnClicked() {
    save().Forget();
}

engine::Task<> CommonStatusCommand::save() {
    IUgcStoryEditor* editor = IUgcStoryEditor::Current();
    if (!editor) {
        engine::Log::Warning("[CommonStatusCommand] no editor to save");
        co_return;
    }
    // The editor is asked for no notice of its own, since the bar shows one below after a
    // successful save.
    if (!co_await editor->SaveCurrentUgcStory(false))
        co_return;
    SoundCue::Play("success3");
    Utils::ShowNotifyUI(UIStrings::保存完毕, UIStrings::提示).Forget();
}

void CommonStatusCommand::OnStopDebugBtnClicked() {
    stopDebugAsync().Forget();
}

engine::Task<> CommonStatusCommand::stopDebugAsync() {
    const std::string answer =
        co_await Utils::ShowConfirmUI(UIStrings::终止测试返回编辑, UIStrings::请确认, "", "", false, false);
    // The test ends on exactly "Yes"; with anything else it simply goes on.
    if (answer != "Yes")
        co_return;
    // Looked up after the dialog, so that no pointer is held across a wait of unknown length.
    GlobalBehavior* root = GlobalBehavior::Instance();
    if (!root)
        co_return;
    SoundCue::Play("success3");
    // The argument the test was loaded with goes back to the editor's scene, followed by the
    // loading and fade settings, which are separated by semicolons.
    const std::string key = root->LoadArg.GetDefaultArg().value_or("");
    root->LoadSceneAndRunScenario("ZuroUGC", SceneLoadMode::None,
                                  IdLoadArg(key) + ";loading:2.5;fadein_dur:0.5;fadeout_dur:0.5");
}

void CommonStatusCommand::OnGoodNoteBtnClicked() {
    GoodNoteUI::OpenFromPuzzle().Forget();
}

void CommonStatusCommand::OnOptionBtnClicked() {
    showPanel("ConfigUI").Forget();
}
