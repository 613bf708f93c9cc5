/*
 * Handles the editor's story page, its title and pictures, and the saving and test play of the
 * puzzle. While it is edited, the story text is kept free of its centring label and the alignment
 * lives in the two toggles; the label is put back when the puzzle is written. A test play runs
 * through validation, saving and loading in that order, because the pictures for the run are read
 * back from the puzzle's folder. Failures to save or to start a run are reported in an error
 * dialog.
 */
#include "workshop/UGC/Editor/ZuroUgcSceneController.h"

#include "puzzle/ZuroExit.h"
#include "state/GlobalBehavior.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"
#include "workshop/UGC/Editor/TitleEditUI.h"
#include "workshop/UGC/Editor/ZuroUgcEditorPictures.h"
#include "workshop/UGC/Editor/ZuroUgcEditorRules.h"
#include "workshop/UGC/Profile/AvatarEditUI.h"

#include "engine/Log.h"
#include "engine/scene/GameObject.h"

// Splits the stored story into plain text and an alignment. The toggles are set before
// RefreshStoryTextAlignment, which reads them, and nothing here notifies, so loading does not set
// off the edit handlers.
void ZuroUgcSceneController::loadStoryText() {
    StorysConfigDB& row = *ugcInfo->storyFlowData;
    const std::string stripped = ZuroUgcEditor::StripCenterAlignmentRichLabel(row.story);
    // The label itself is the only record of centring: if stripping changed the text, it was
    // centred.
    const bool centred = stripped != row.story;
    leftJustifyToggle->SetIsOnWithoutNotify(!centred);
    centerJustifyToggle->SetIsOnWithoutNotify(centred);
    row.story = stripped;
    RefreshStoryTextAlignment();
    storyInput->SetTextWithoutNotify(row.story);
}

void ZuroUgcSceneController::onStoryTextChanged(const std::string& text) {
    if (ugcInfo && ugcInfo->storyFlowData)
        ugcInfo->storyFlowData->story = ZuroUgcEditor::WithoutCarriageReturns(text);
}

// Serves both toggles and reacts only to the one being switched on. It also strips a centring
// label typed or pasted into the field, which would otherwise pass for a stored alignment at the
// next load.
void ZuroUgcSceneController::OnLeftJustifyTogleValueChangeEventHandler(bool on) {
    if (!on || !ugcInfo)
        return;
    const std::string stripped = ZuroUgcEditor::StripCenterAlignmentRichLabel(storyInput->Text());
    if (stripped != storyInput->Text())
        storyInput->SetTextWithoutNotify(stripped);
    ugcInfo->storyFlowData->story = stripped;
    RefreshStoryTextAlignment();
}

// Sharing the other handler works because the alignment is not taken from the toggle that called,
// but read from centerJustifyToggle in RefreshStoryTextAlignment.
void ZuroUgcSceneController::OnCenterJustifyTogleValueChangeEventHandler(bool on) {
    OnLeftJustifyTogleValueChangeEventHandler(on);
}

void ZuroUgcSceneController::RefreshStoryTextAlignment() {
    storyInputText->align = centerJustifyToggle->IsOn() ? engine::TextAlign::Center : engine::TextAlign::Left;
}

// Tells the built-in pictures from the player's own by name. An empty name is rejected first,
// since it would otherwise match any default that was left unset.
bool ZuroUgcSceneController::IsDefaultSprite(const std::string& sprite) const {
    if (sprite.empty())
        return false;
    for (const std::string* each : {&blueBgSpr, &yellowBgSpr, &blueCoverPreviewSpr, &yellowCoverPreviewSpr,
                                    &blueBgPreviewSpr, &yellowBgPreviewSpr, &defaultTruthSpr})
        if (sprite == *each)
            return true;
    return false;
}

// Has two modes. With loadSpr the pictures are read from the puzzle's folder; without it only
// default pictures are exchanged for the current defaults, and the player's own stay untouched.
void ZuroUgcSceneController::UpdateTitleInfo(bool loadSpr) {
    StorysConfigDB& row = *ugcInfo->storyFlowData;
    isday = row.IsDay();
    titleText->SetText(row.title.value_or(""));
    const std::string key = ugcInfo->Key.value_or(storyID);
    PersistentUgcData& store = PersistentUgcData::Instance();
    if (!loadSpr) {
        // Folder pictures are shown under the name "bg", so they fail this test and are kept as
        // long as no default bears that name.
        if (IsDefaultSprite(storyBgImg->sprite.name))
            ZuroUgcEditor::ShowNamed(*storyBgImg, DefaultBgSprite());
        if (!previewPicture && (previewSprite.empty() || IsDefaultSprite(previewSprite)))
            previewSprite = DefaultCoverPreviewSprite();
        return;
    }
    if (!row.bg || row.bg->empty()) {
        ZuroUgcEditor::ShowNamed(*storyBgImg, DefaultBgSprite());
    } else if (!ZuroUgcEditor::ShowPicture(
                   *storyBgImg, ZuroUgcEditor::LoadFolderPicture(store.GetUgcBgPath(key, UgcSource::Mine)), "bg")) {
        ZuroUgcEditor::ShowNamed(*storyBgImg, DefaultBgSprite());
        // The picture could not be shown, so the record stops naming it and later calls go
        // straight to the default.
        row.bg.reset();
    }
    StoryAuthorInfo& author = *ugcInfo->storyAuthorInfo;
    // The default preview is set first and gives way only to a picture that really loads.
    // Afterwards either previewPicture is held and previewSprite is empty, or the default name
    // stands alone.
    previewSprite = DefaultCoverPreviewSprite();
    previewPicture.reset();
    if (!author.Preview.value_or("").empty()) {
        previewPicture = ZuroUgcEditor::LoadFolderPicture(store.GetUgcPreviewPath(key, UgcSource::Mine));
        if (previewPicture)
            previewSprite.clear();
        else
            author.Preview.reset();
    }
}

void ZuroUgcSceneController::onStoryTitleFrameBtnClicked() {
    ZuroUgcEditor::PlaySE("点击气泡");
    QKUIManager* ui = QKUIManager::Current();
    if (auto* dialog = ui ? ui->GetUI<TitleEditUI>() : nullptr) {
        dialog->Setup(ugcInfo);
        dialog->Show();
    }
}

void ZuroUgcSceneController::onPortraitFrameBtnClicked() {
    ZuroUgcEditor::PlaySE("点击气泡");
    openProfileEditor().Forget();
}

engine::Task<> ZuroUgcSceneController::openProfileEditor() {
    QKUIManager* ui = QKUIManager::Current();
    if (!ui)
        co_return;
    if (AvatarEditUI* profile = co_await ui->GetOrLoadUI<AvatarEditUI>(true)) {
        profile->Setup();
        profile->Show();
    }
}

void ZuroUgcSceneController::OnSaveButtonClicked() {
    ZuroUgcEditor::PlaySE("di4");
    TrySaveCurrentUgcStory(true);
}

// Writes the record to the player's own puzzles and returns whether that worked. The centre toggle
// is passed along because the story in memory carries no label; a missing toggle counts as
// left-aligned. Errors come back as text and are both logged and shown, so callers need not report
// them.
bool ZuroUgcSceneController::WritePuzzle() {
    const std::optional<std::string> failure =
        ZuroUgcEditor::WriteWithAlignment(ugcInfo, centerJustifyToggle && centerJustifyToggle->IsOn(),
                                          [](const std::shared_ptr<PersistentUgcInfo>& info) {
                                              GlobalBehavior::GamePersistentSave(info, UgcSource::Mine);
                                          });
    if (!failure)
        return true;
    engine::Log::Error("[ZuroUgc] saving '{}' failed: {}", storyID, *failure);
    Utils::ShowErrDialog(UIStrings::保存失败, *failure);
    return false;
}

// The truth picture is settled first because doing so may change truthImg, which WritePuzzle then
// stores. showDialog governs only the success notice; a write failure is shown either way.
bool ZuroUgcSceneController::TrySaveCurrentUgcStory(bool showDialog) {
    if (!ugcInfo)
        return false;
    PersistTruthImageIfDirty();
    if (!WritePuzzle())
        return false;
    if (showDialog)
        Utils::ShowNotifyUI(UIStrings::保存成功, UIStrings::系统).Forget();
    return true;
}

// Each step guards the next: an invalid puzzle is neither saved nor played, and a failed save
// stops the run.
engine::Task<> ZuroUgcSceneController::onFinalTestBtnClicked() {
    ZuroUgcEditor::PlaySE("di4");
    std::string warning;
    if (!ugcInfo->ValidateUgcInfo(warning)) {
        Utils::ShowNotifyUI(warning, "").Forget();
        co_return;
    }
    // Saving is more than a courtesy here, since loadDataAndPlay reads the truth picture from its
    // file and would miss one that is still only in memory.
    if (!TrySaveCurrentUgcStory(false))
        co_return;
    if (auto* root = GlobalBehavior::Instance())
        root->PlayBGM("", 2);
    ZuroUgcEditor::PlaySE("suspect2");
    loadDataAndPlay();
}

// Gathers the record and its cropped pictures into ugcDataToPlay, then asks for the scene change.
// The data goes in first so that it is in place when the load is requested.
void ZuroUgcSceneController::loadDataAndPlay() {
    try {
        const std::string key = ugcInfo->Key.value_or(storyID);
        PersistentUgcData& store = PersistentUgcData::Instance();
        const auto found = store.MyUgc ? store.MyUgc->find(key) : UgcMap::iterator{};
        // Prefers the record in the store and falls back to the one being edited. The map is
        // tested before found is compared, as the iterator means nothing without a map.
        std::shared_ptr<PersistentUgcInfo> content =
            store.MyUgc && found != store.MyUgc->end() ? found->second : ugcInfo;
        // A puzzle without stored crop settings uses the default ones, so the calls below need no
        // separate case.
        const StroyFlowUgcData extras = content->storyFlowData->ugc.value_or(StroyFlowUgcData{});
        auto background = ZuroUgcEditor::LoadCroppedFolderSprite(store.GetUgcBgPath(key, UgcSource::Mine),
                                                                 extras.bgSizeRatio, extras.bgOffestRatio);
        auto truth = ZuroUgcEditor::LoadCroppedFolderSprite(store.GetUgcTruthPath(key, UgcSource::Mine),
                                                            extras.truthImageSizeRatio, extras.truthImageOffestRatio);
        TmpData::Instance().ugcDataToPlay.Setup(key, content, SceneLoadMode::UgcTest, std::move(background),
                                                std::move(truth));
        GlobalBehavior::Instance()->LoadSceneAndRunScenario("Zuro", SceneLoadMode::UgcTest, IdLoadArg(key));
    } catch (const std::exception& error) {
        Utils::ShowErrDialog(UIStrings::无法加载故事, error.what());
        // Drops whatever was set up before the failure, so no half-prepared run stays behind in
        // TmpData.
        TmpData::Instance().ugcDataToPlay.Dispose();
    }
}
