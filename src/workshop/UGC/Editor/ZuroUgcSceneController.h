#pragma once

#include "puzzle/CommonStatusCommand.h"
#include "scenes/OptionDialogBehavior.h"
#include "ui/SceneControllerBase.h"
#include "ui/SynchornButton.h"

#include "engine/Delegate.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Toggle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PersistentUgcInfo;
class RuntimeTexture;
class UgcQuestionItemBehavior;
class UgcKeywordItemBehavior;
struct ConfirmUpdatePlayerInfoEvent;

enum class ZuroUgcSceneUIPageType { StoryPage = 0, QuestionPage = 1, KeywordPage = 2, FinalPage = 3 };

/// The puzzle editor "ZuroUGC": one of the player's own puzzles on four pages (story, questions, keywords, truth),
/// edited in place on the store's own record, written to its folder only by a save, a test play or the title
/// dialog. Every page goes through the story page.
class ZuroUgcSceneController : public SceneControllerBase, public IUgcEditorController {
public:
    ZuroUgcSceneController() = default;
    // Its bindings and its place as the open editor belong to this one object.
    ZuroUgcSceneController(const ZuroUgcSceneController&) = delete;
    ZuroUgcSceneController& operator=(const ZuroUgcSceneController&) = delete;

    /// Sprite names of the default pictures, set in the scene.
    std::string yellowBgSpr;
    std::string blueBgSpr;
    std::string yellowCoverPreviewSpr;
    std::string blueCoverPreviewSpr;
    /// The thumbnails of the default backgrounds.
    std::string yellowBgPreviewSpr;
    std::string blueBgPreviewSpr;
    std::string defaultTruthSpr;
    /// The template of the add-keyword tile and of an option entry for Latin-script locales.
    std::string addKeywordTemplate = "Panels/UgcAddKeywordItem";
    std::string latinOptionTemplate = "Panels/UgcQuestionItemBehavior";

    /// Opens the puzzle named by the load argument; a key that is not stored opens a new default puzzle under it,
    /// which stays unwritten until a save.
    engine::Task<> Prepare() override;
    void Ready() override;
    /// Leaves the record in the store with the story's alignment put back, as a write would carry it.
    void Exit() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    engine::Delegate<ZuroUgcSceneUIPageType, ZuroUgcSceneUIPageType> OnSceneUIPageChanging;
    engine::Delegate<ZuroUgcSceneUIPageType> OnSceneUIPageChanged;
    /// Raised before the keyword dialog opens.
    engine::Delegate<> OnShowKeywordSettingDialog;

    const std::shared_ptr<PersistentUgcInfo>& UgcInfo() const { return ugcInfo; }
    int CurrentSelectedMainKeywordIdx() const { return mainKeyword; }
    int CurrentSelectedSubKeywordIdx() const { return subKeyword; }
    bool IsDay() const { return isday; }
    const std::string& DefaultBgSprite() const { return isday ? yellowBgSpr : blueBgSpr; }
    const std::string& DefaultBgPreviewSprite() const { return isday ? yellowBgPreviewSpr : blueBgPreviewSpr; }
    const std::string& DefaultCoverPreviewSprite() const { return isday ? yellowCoverPreviewSpr : blueCoverPreviewSpr; }
    /// Whether `sprite` names one of the scene's default pictures.
    bool IsDefaultSprite(const std::string& sprite) const;

    /// Writes the puzzle as the editor shows it, the story's alignment and a pending truth-picture change included;
    /// with `showDialog` the player is told it was saved. A failed write is logged and shown in the error dialog;
    /// the edits stay and false comes back.
    bool TrySaveCurrentUgcStory(bool showDialog);
    /// Writes the record as it stands, its story in stored form, without a pending truth-picture change; a failure
    /// is logged and shown in the error dialog and answers false.
    bool WritePuzzle();
    /// The option menu's save before leaving.
    bool SaveCurrentUgcStory(bool showDialog) override { return TrySaveCurrentUgcStory(showDialog); }

    // --- Keyword page.
    /// Redraws the heading, the tiles and the add tile for the list shown.
    void UpdateKeywordInfo();
    engine::Task<> showKeywordPage(bool withTransition);
    void onKeywordItemClicked(int index);
    void onKeywordItemEdit(int index);
    void OnKeywordItemAdd();
    void onKeywordItemBeginDrag(UgcKeywordItemBehavior& tile, engine::PointerEventData& event);
    void onKeywordItemDrag(UgcKeywordItemBehavior& tile, engine::PointerEventData& event);
    void onKeywordItemDrop(UgcKeywordItemBehavior& tile, engine::PointerEventData& event);
    void onKeywordItemEndDrag(UgcKeywordItemBehavior& tile, engine::PointerEventData& event);

    // --- Question and truth pages.
    void updateQuestionInfo();
    engine::Task<> showQuestionPage(int index, bool withTransition);
    void onQuestionItemClicked(int index);
    void onQuestionFrameBtnClicked();
    void updateFinalTruthInfo();
    void onFinalTruthDescTextChanged(const std::string& text);
    /// The picture's own delete button, hidden: the editor offers no way to pick or drop a truth picture.
    void onFinalTruthDeleteBtnClicked();
    /// The answer of a file picker, which the editor does not open: the first picture goes to the cropper, and
    /// the framed part becomes the puzzle's truth picture at the next save.
    void onFinalTruthImageFrameBrowserSuccess(std::vector<std::string> paths);
    engine::Task<> OnTruthImageCropper(std::string path);
    /// Whether the truth picture shown is the puzzle's own rather than a default one.
    bool HasCustomTruthSprite();
    void SetTruthImageDeleteButtonVisible(bool visible);
    void ClearTruthImageSelection(bool markDirty);
    /// Writes or deletes "truth.jpg" when a change waits; a failed picture write keeps `truthImg` as it was.
    void PersistTruthImageIfDirty();

    // --- Story page and title.
    void onStoryTextChanged(const std::string& text);
    void OnLeftJustifyTogleValueChangeEventHandler(bool on);
    void OnCenterJustifyTogleValueChangeEventHandler(bool on);
    void RefreshStoryTextAlignment();
    /// The title line and the default pictures after the narrator; with `loadSpr`, the folder's own pictures.
    void UpdateTitleInfo(bool loadSpr);
    void onStoryTitleFrameBtnClicked();
    void onPortraitFrameBtnClicked();
    void OnSaveButtonClicked();

    // --- Pages.
    engine::Task<> showStoryPage();
    engine::Task<> showKeywordFromOtherPage();
    engine::Task<> showQuestionFromOther();
    engine::Task<> showFinalPage();
    engine::Task<> BlackFadeStart();
    engine::Task<> BlackFadeEnd();
    /// The test-play button: checks, saves and hands the puzzle to the puzzle scene.
    engine::Task<> onFinalTestBtnClicked();

private:
    /// The editor as the status bar reaches it.
    class StatusBarEditor : public IUgcStoryEditor {
    public:
        explicit StatusBarEditor(ZuroUgcSceneController& owner) : owner(owner) {}
        engine::Task<bool> SaveCurrentUgcStory(bool showNotice) override;

    private:
        ZuroUgcSceneController& owner;
    };

    template <class T = engine::GameObject>
    T& element(std::string_view path) const;
    /// Runs a page flow through the input gate; a failed flow also lifts the page-change block.
    void runGated(std::function<engine::Task<>()> flow);
    void onPageChanging(ZuroUgcSceneUIPageType from, ZuroUgcSceneUIPageType to);
    void onPageChanged(ZuroUgcSceneUIPageType page);
    void onConfirmUpdatePlayerInfo(ConfirmUpdatePlayerInfoEvent event);
    void UpdatePortraitInfo();

    void buildKeywordTiles();
    void buildQuestionItems();
    void loadStoryText();
    void showStoryAtStart();
    void showNavigate(engine::CanvasGroup& group);
    engine::Task<> showKeywordAnimOnClick(bool fadeKeywordGroup);
    engine::Task<> showKeywordResultChecked();
    engine::Task<> returnToKeywordFromSubKey();
    engine::Task<> editKeyword(int index);
    engine::Task<> editQuestion();
    engine::Task<> openProfileEditor();
    void loadDataAndPlay();
    void destroyDragGhost();

    std::string storyID = "1";
    std::shared_ptr<PersistentUgcInfo> ugcInfo;
    bool isday = true;
    engine::Handle<engine::GameObject> activeTab;
    int questionIndex = 0;
    int mainKeyword = -1;
    int subKeyword = -1;
    std::vector<engine::Handle<UgcKeywordItemBehavior>> keywordItems;
    std::vector<engine::Handle<UgcQuestionItemBehavior>> questionItems;
    int keywordDragKey = 0;
    engine::Handle<engine::RectTransform> tmpDragItemRect;
    bool truthImageDirty = false;
    bool truthImageDeletionRequested = false;
    /// The truth picture shown, when it is the puzzle's own.
    std::shared_ptr<RuntimeTexture> customTruthPicture;
    /// The cover picture: a default sprite name, or none beside the folder's picture.
    std::string previewSprite;
    std::shared_ptr<RuntimeTexture> previewPicture;

    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Image> blackFade;
    engine::Handle<engine::CanvasGroup> blackFadeCg;
    engine::Handle<engine::GameObject> status;
    engine::Handle<engine::GameObject> statusUgc;
    engine::Handle<engine::Button> debugBtn;
    engine::Handle<engine::Button> saveBtn;

    engine::Handle<engine::GameObject> storyPage;
    engine::Handle<engine::GameObject> authorStatue;
    engine::Handle<engine::Button> authorFrameBtn;
    engine::Handle<engine::Button> titleFrameBtn;
    engine::Handle<engine::Label> titleText;
    engine::Handle<engine::InputField> storyInput;
    engine::Handle<engine::Label> storyInputText;
    engine::Handle<engine::Image> storyBgImg;
    engine::Handle<engine::Button> storyBgBtn;
    engine::Handle<engine::CanvasGroup> storyNavigateCg;
    engine::Handle<engine::Button> storySkipBtn;
    engine::Handle<engine::Button> storyKeywordBtn;
    engine::Handle<engine::Button> storyTruthBtn;
    engine::Handle<engine::Button> storyQuestionBtn;
    engine::Handle<engine::Toggle> leftJustifyToggle;
    engine::Handle<engine::Toggle> centerJustifyToggle;

    engine::Handle<engine::GameObject> keywordPage;
    engine::Handle<engine::CanvasGroup> keywordPageCg;
    engine::Handle<engine::CanvasGroup> keywordCg;
    engine::Handle<engine::Label> keywordDescText;
    engine::Handle<engine::RectTransform> keywordDescTrans;
    engine::Handle<engine::RectTransform> keywordListTrans;
    engine::Handle<engine::CanvasGroup> keywordResultCg;
    engine::Handle<engine::Label> keywordCheckDescText;
    engine::Handle<engine::Label> keywordCheckOptDescText;
    engine::Handle<engine::Label> keywordResultDescText;
    engine::Handle<SynchornButton> keywordResultClickArea;
    engine::Handle<engine::CanvasGroup> keywordNavigateCg;
    engine::Handle<engine::Button> keywordPrevBtn;
    engine::Handle<engine::Button> keywordStoryBtn;
    engine::Handle<engine::GameObject> addKeywordTile;

    engine::Handle<engine::GameObject> questionPage;
    engine::Handle<engine::CanvasGroup> questionCg;
    engine::Handle<engine::Label> questionDescText;
    engine::Handle<engine::RectTransform> questionDescTrans;
    engine::Handle<engine::Button> questionFrameBtn;
    engine::Handle<engine::RectTransform> questionFrameTrans;
    engine::Handle<engine::RectTransform> questionListTrans;
    engine::Handle<engine::CanvasGroup> questionNavigateCg;
    engine::Handle<engine::Button> questionPrevBtn;
    engine::Handle<engine::Button> questionStoryBtn;

    engine::Handle<engine::GameObject> finalPage;
    engine::Handle<engine::CanvasGroup> finalNavigateCg;
    engine::Handle<engine::Button> finalTitleBtn;
    engine::Handle<engine::InputField> finalTruthInput;
    engine::Handle<engine::Image> finalTruthImg;
    engine::Handle<engine::Button> finalTruthDeleteBtn;
    engine::Handle<engine::Label> finalTruthTitleText;

    std::vector<engine::Subscription> bindings;
    StatusBarEditor statusBarEditor{*this};
};
