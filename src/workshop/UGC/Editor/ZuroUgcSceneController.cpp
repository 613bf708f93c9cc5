/*
 * Binds the editor's scene elements, loads the puzzle named by the load argument and moves the
 * player between the story, keyword, question and final pages. Awake must come first, since the
 * other methods use the pointers and listeners it sets up; Prepare then fills ugcInfo and the
 * pages, and Ready shows the story page. A page change raises OnSceneUIPageChanging to block
 * input, swaps pages under a black overlay and raises OnSceneUIPageChanged to open input again.
 * The activeTab field names the page to be hidden by the next change.
 */
#include "workshop/UGC/Editor/ZuroUgcSceneController.h"

#include "state/GlobalBehavior.h"
#include "state/TmpData.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "story/input/QKInputManager.h"
#include "story/ui/QKUIManager.h"
#include "ui/QKCustomUI.h"
#include "ui/SceneInteractionController.h"
#include "ui/SoundCue.h"
#include "workshop/UGC/Editor/UgcKeywordItemBehavior.h"
#include "workshop/UGC/Editor/ZuroUgcEditorPictures.h"
#include "workshop/UGC/Editor/ZuroUgcEditorRules.h"
#include "workshop/UGC/Profile/AvatarPanel.h"

#include "core/EventBus/EventBus.h"
#include "core/EventBus/Events/GameEvents.h"
#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/EventSystem.h"
#include "novel/services/ServiceContainer.h"

#include <fmt/format.h>
#include <stdexcept>

using namespace std::chrono_literals;

// The seven sprite fields are the same ones IsDefaultSprite compares against. A new default
// picture has to join that list too, or HasCustomTruthSprite and UpdateTitleInfo would take it for
// the player's own.
VRELLIN_COMPONENT(ZuroUgcSceneController) {
    VRELLIN_INHERIT(SceneControllerBase);
    VRELLIN_FIELD(yellowBgSpr);
    VRELLIN_FIELD(blueBgSpr);
    VRELLIN_FIELD(yellowCoverPreviewSpr);
    VRELLIN_FIELD(blueCoverPreviewSpr);
    VRELLIN_FIELD(yellowBgPreviewSpr);
    VRELLIN_FIELD(blueBgPreviewSpr);
    VRELLIN_FIELD(defaultTruthSpr);
    VRELLIN_FIELD(addKeywordTemplate);
    VRELLIN_FIELD(latinOptionTemplate);
}

namespace {

/// Page changes shut the player's input off for this reason until the new page is up.
constexpr std::string_view IgnoreInputReason = "IgnoreInput";

void Show(engine::Component& component, bool shown) {
    component.GetGameObject().SetActive(shown);
}

} // namespace

// Finds an element by its path below UIRoot, for instance "ZuroUgc/Status", and returns a
// reference. It throws, naming the path, when the object or its component is absent, so a renamed
// scene object shows up while Awake runs and not at some later click.
template <class T>
T& ZuroUgcSceneController::element(std::string_view path) const {
    engine::GameObject* found = uiRoot ? uiRoot->GetGameObject().Find(path) : nullptr;
    if (!found)
        throw std::runtime_error(fmt::format("ZuroUgcSceneController: no element 'UIRoot/{}'", path));
    // A GameObject is the found object itself and not a component on it, so it must skip the
    // component lookup.
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return *found;
    } else {
        T* component = found->GetComponent<T>();
        if (!component)
            throw std::runtime_error(
                fmt::format("ZuroUgcSceneController: 'UIRoot/{}' has no {}", path, typeid(T).name()));
        return *component;
    }
}

// Lets code that knows only the IUgcStoryEditor interface save through the controller. The save
// itself runs to its end without suspending.
engine::Task<bool> ZuroUgcSceneController::StatusBarEditor::SaveCurrentUgcStory(bool showNotice) {
    co_return owner.TrySaveCurrentUgcStory(showNotice);
}

// Elements are looked up first, then listeners attached, because the calls below dereference the
// stored pointers. Paths must match the scene letter for letter, odd spellings such as StroyBG and
// AuthorStatue included.
void ZuroUgcSceneController::Awake() {
    using namespace engine;
    engine::GameObject* root = GetGameObject().Find("UIRoot");
    if (!root)
        throw std::runtime_error("ZuroUgcSceneController: no child 'UIRoot'");
    uiRoot = root->GetComponent<RectTransform>();

    panel = element("ZuroUgc");
    // Image and canvas group sit on the same object: the fades switch the object on and off
    // through one and change its alpha through the other.
    blackFade = element<Image>("ZuroUgc/BlackFade");
    blackFadeCg = element<CanvasGroup>("ZuroUgc/BlackFade");
    status = element("ZuroUgc/Status");
    statusUgc = element("ZuroUgc/Status/StatusUgc");
    debugBtn = element<Button>("ZuroUgc/Status/StatusUgc/DebugBtn");
    saveBtn = element<Button>("ZuroUgc/Status/StatusUgc/SaveBtn");

    storyPage = element("ZuroUgc/StoryPage");
    authorStatue = element("ZuroUgc/StoryPage/AuthorStatue");
    authorFrameBtn = element<Button>("ZuroUgc/StoryPage/AuthorFrame");
    titleFrameBtn = element<Button>("ZuroUgc/StoryPage/Story/TitleFrame");
    titleText = element<Label>("ZuroUgc/StoryPage/Story/TitleText");
    storyInput = element<InputField>("ZuroUgc/StoryPage/Story/StoryInput");
    storyInputText = element<Label>("ZuroUgc/StoryPage/Story/StoryInput/Text Area/Text");
    storyBgImg = element<Image>("ZuroUgc/StoryPage/StroyBG");
    storyBgBtn = element<Button>("ZuroUgc/StoryPage/StroyBG");
    storyNavigateCg = element<CanvasGroup>("ZuroUgc/StoryPage/StoryNavigate");
    storySkipBtn = element<Button>("ZuroUgc/StoryPage/StoryNavigate/StorySkip");
    storyKeywordBtn = element<Button>("ZuroUgc/StoryPage/StoryNavigate/StoryKeyword");
    storyTruthBtn = element<Button>("ZuroUgc/StoryPage/StoryNavigate/StoryTruth");
    storyQuestionBtn = element<Button>("ZuroUgc/StoryPage/StoryNavigate/StoryQuestion");
    leftJustifyToggle = element<Toggle>("ZuroUgc/StoryPage/TextAlignmentPanel/Toggle_LeftJustify");
    centerJustifyToggle = element<Toggle>("ZuroUgc/StoryPage/TextAlignmentPanel/Toggle_CenterJustify");

    keywordPage = element("ZuroUgc/KeywordPage");
    keywordPageCg = element<CanvasGroup>("ZuroUgc/KeywordPage");
    keywordCg = element<CanvasGroup>("ZuroUgc/KeywordPage/Keyword");
    keywordDescText = element<Label>("ZuroUgc/KeywordPage/Keyword/KeywordDesc");
    keywordDescTrans = element<RectTransform>("ZuroUgc/KeywordPage/Keyword/KeywordDesc");
    keywordListTrans = element<RectTransform>("ZuroUgc/KeywordPage/Keyword/Keywords/KeywordList");
    keywordResultCg = element<CanvasGroup>("ZuroUgc/KeywordPage/KeywordResult");
    keywordCheckDescText = element<Label>("ZuroUgc/KeywordPage/KeywordResult/KeywordCheckDesc");
    keywordCheckOptDescText = element<Label>("ZuroUgc/KeywordPage/KeywordResult/KeywordCheckOptDesc");
    keywordResultDescText = element<Label>("ZuroUgc/KeywordPage/KeywordResult/KeywordResultDesc");
    keywordResultClickArea = element<SynchornButton>("ZuroUgc/KeywordPage/KeywordResult/KeywordResultClickArea");
    keywordNavigateCg = element<CanvasGroup>("ZuroUgc/KeywordPage/KeywordNavigate");
    keywordPrevBtn = element<Button>("ZuroUgc/KeywordPage/KeywordNavigate/KeywordPrev");
    keywordStoryBtn = element<Button>("ZuroUgc/KeywordPage/KeywordNavigate/KeywordStory");

    questionPage = element("ZuroUgc/QuestionPage");
    questionCg = element<CanvasGroup>("ZuroUgc/QuestionPage/Question");
    questionDescText = element<Label>("ZuroUgc/QuestionPage/Question/QuestionDesc");
    questionDescTrans = element<RectTransform>("ZuroUgc/QuestionPage/Question/QuestionDesc");
    questionFrameBtn = element<Button>("ZuroUgc/QuestionPage/Question/QuestionFrame");
    questionFrameTrans = element<RectTransform>("ZuroUgc/QuestionPage/Question/QuestionFrame");
    questionListTrans = element<RectTransform>("ZuroUgc/QuestionPage/Question/Questions/QuestionList");
    questionNavigateCg = element<CanvasGroup>("ZuroUgc/QuestionPage/QuestionNavigate");
    questionPrevBtn = element<Button>("ZuroUgc/QuestionPage/QuestionNavigate/QuestionPrev");
    questionStoryBtn = element<Button>("ZuroUgc/QuestionPage/QuestionNavigate/QuestionStory");

    finalPage = element("ZuroUgc/FinalPage");
    finalNavigateCg = element<CanvasGroup>("ZuroUgc/FinalPage/FinalNavigate");
    finalTitleBtn = element<Button>("ZuroUgc/FinalPage/FinalNavigate/FinalTitle");
    finalTruthInput = element<InputField>("ZuroUgc/FinalPage/FinalTruth/FinalTruthPanel/FinalTruthDesc");
    finalTruthImg = element<Image>("ZuroUgc/FinalPage/FinalTruth/FinalTruthImgPanel/FinalTruthImg");
    finalTruthDeleteBtn = element<Button>("ZuroUgc/FinalPage/FinalTruth/FinalTruthImgPanel/FinalTruthImg/DeleteBtn");
    finalTruthTitleText =
        element<Label>("ZuroUgc/FinalPage/FinalTruth/FinalTruthImgPanel/FinalTruthTitle/FinalTruthDesc");

    // Buttons whose work spans several frames go through runGated. The listener keeps its own copy
    // of the flow, because every click starts a new run of it.
    const auto gated = [this](engine::Button& button, std::function<engine::Task<>()> flow) {
        bindings.push_back(button.onClick.Listen([this, flow] { runGated(flow); }, this));
    };
    // These calls run directly in the click, outside the interaction controller. Those that need
    // to wait start a task of their own.
    const auto direct = [this](engine::Button& button, std::function<void()> call) {
        bindings.push_back(button.onClick.Listen(std::move(call), this));
    };
    gated(*storyKeywordBtn, [this] { return showKeywordFromOtherPage(); });
    gated(*storyQuestionBtn, [this] { return showQuestionFromOther(); });
    // showFinalPage raises only the event for a finished change, so the one that blocks input is
    // raised here, before the fade begins.
    gated(*storyTruthBtn, [this]() -> engine::Task<> {
        ZuroUgcEditor::PlaySE("di4");
        OnSceneUIPageChanging(ZuroUgcSceneUIPageType::StoryPage, ZuroUgcSceneUIPageType::FinalPage);
        co_await showFinalPage();
    });
    gated(*keywordStoryBtn, [this] { return showStoryPage(); });
    gated(*questionStoryBtn, [this] { return showStoryPage(); });
    gated(*finalTitleBtn, [this]() -> engine::Task<> {
        OnSceneUIPageChanging(ZuroUgcSceneUIPageType::FinalPage, ZuroUgcSceneUIPageType::StoryPage);
        co_await showStoryPage();
    });
    gated(*keywordPrevBtn, [this] { return returnToKeywordFromSubKey(); });
    // The index is read when the flow runs, not when the listener is attached. It does not drop
    // below 0, since showQuestionPage hides this button on the first question.
    gated(*questionPrevBtn, [this]() -> engine::Task<> {
        ZuroUgcEditor::PlaySE("click1");
        co_await showQuestionPage(questionIndex - 1, true);
    });
    gated(*debugBtn, [this] { return onFinalTestBtnClicked(); });
    direct(*titleFrameBtn, [this] { onStoryTitleFrameBtnClicked(); });
    direct(*authorFrameBtn, [this] { onPortraitFrameBtnClicked(); });
    direct(*questionFrameBtn, [this] { onQuestionFrameBtnClicked(); });
    direct(*saveBtn, [this] { OnSaveButtonClicked(); });
    direct(*finalTruthDeleteBtn, [this] { onFinalTruthDeleteBtnClicked(); });

    // Has to follow the lookups above: buildQuestionItems starts from questionListTrans and adds
    // its own click listeners to bindings.
    buildKeywordTiles();
    buildQuestionItems();

    // Stays hidden until showStoryAtStart, so the save and test buttons cannot be used before the
    // puzzle is loaded.
    status->SetActive(false);
    // From here on, edits reach the record as they are made. Code that fills these fields or
    // toggles itself uses the WithoutNotify setters to keep out of these handlers.
    bindings.push_back(
        storyInput->onValueChanged.Listen([this](const std::string& text) { onStoryTextChanged(text); }, this));
    bindings.push_back(leftJustifyToggle->onValueChanged.Listen(
        [this](bool on) { OnLeftJustifyTogleValueChangeEventHandler(on); }, this));
    bindings.push_back(centerJustifyToggle->onValueChanged.Listen(
        [this](bool on) { OnCenterJustifyTogleValueChangeEventHandler(on); }, this));
    bindings.push_back(finalTruthInput->onValueChanged.Listen(
        [this](const std::string& text) { onFinalTruthDescTextChanged(text); }, this));
    finalTruthImg->raycastTarget = false;
    Show(*finalTruthDeleteBtn, false);
}

// Hands the flow to the shared interaction controller and does not wait for it, so the click
// returns at once.
void ZuroUgcSceneController::runGated(std::function<engine::Task<>()> flow) {
    SceneInteractionController::Instance()
        .Execute([flow]() -> engine::Task<> {
            // A flow that fails between a page's leaving and the next page's arrival must not leave the
            // player's input shut.
            struct LiftIgnoreInput {
                // The destructor runs when the flow finishes and also when it throws, which covers
                // both ways out with one line.
                ~LiftIgnoreInput() { engine::EventSystem::Instance().Unblock(IgnoreInputReason); }
            } lift;
            co_await flow();
        })
        .Forget();
}

// The handlers are added before the story page is announced, so that this first event reaches
// onPageChanged, which hides the status bar entry and clears any leftover input block.
void ZuroUgcSceneController::OnEnable() {
    OnSceneUIPageChanging.Add(*this, &ZuroUgcSceneController::onPageChanging);
    OnSceneUIPageChanged.Add(*this, &ZuroUgcSceneController::onPageChanged);
    OnSceneUIPageChanged(ZuroUgcSceneUIPageType::StoryPage);
    EventBus::Global().Register(
        EventListener<ConfirmUpdatePlayerInfoEvent>{*this, &ZuroUgcSceneController::onConfirmUpdatePlayerInfo});
    // From now on the status bar saves through this controller; OnDisable takes the registration
    // back.
    IUgcStoryEditor::Use(&statusBarEditor);
}

// Undoes OnEnable step by step. Each listener has to be removed with the same object and method it
// was added with.
void ZuroUgcSceneController::OnDisable() {
    OnSceneUIPageChanging.Remove(*this, &ZuroUgcSceneController::onPageChanging);
    OnSceneUIPageChanged.Remove(*this, &ZuroUgcSceneController::onPageChanged);
    EventBus::Global().Unregister(
        EventListener<ConfirmUpdatePlayerInfoEvent>{*this, &ZuroUgcSceneController::onConfirmUpdatePlayerInfo});
    // Withdraws only its own registration, so an editor that has taken over in the meantime is
    // left in place.
    if (IUgcStoryEditor::Current() == &statusBarEditor)
        IUgcStoryEditor::Use(nullptr);
    // With the page handlers gone, a change cut off halfway would have nothing left to lift the
    // block, so it is lifted here.
    engine::EventSystem::Instance().Unblock(IgnoreInputReason);
}

// statusBarEditor is part of this object, so a registration that outlived it would leave a
// dangling pointer. The check repeats the one in OnDisable and does nothing if that has already
// run.
void ZuroUgcSceneController::OnDestroy() {
    if (IUgcStoryEditor::Current() == &statusBarEditor)
        IUgcStoryEditor::Use(nullptr);
    destroyDragGhost();
}

void ZuroUgcSceneController::OnApplicationFocus(bool focused) {
    if (focused)
        destroyDragGhost();
}

// Every block must be matched by an unblock under the same reason. The page-changed event normally
// does that, with runGated and OnDisable covering a change that never finishes.
void ZuroUgcSceneController::onPageChanging(ZuroUgcSceneUIPageType, ZuroUgcSceneUIPageType) {
    engine::EventSystem::Instance().Block(IgnoreInputReason);
}

// Besides reopening input, this decides where StatusUgc is seen: on every page but the story page.
void ZuroUgcSceneController::onPageChanged(ZuroUgcSceneUIPageType page) {
    engine::EventSystem::Instance().Unblock(IgnoreInputReason);
    if (statusUgc)
        statusUgc->SetActive(page != ZuroUgcSceneUIPageType::StoryPage);
}

void ZuroUgcSceneController::onConfirmUpdatePlayerInfo(ConfirmUpdatePlayerInfoEvent) {
    UpdatePortraitInfo();
}

// Copies the player's current profile into the puzzle's author data before drawing the card, so
// the card shows the new values. The copy changes the record in memory only; a save is needed to
// keep it.
void ZuroUgcSceneController::UpdatePortraitInfo() {
    if (ugcInfo && ugcInfo->storyAuthorInfo)
        ugcInfo->storyAuthorInfo->SyncInfoFromGlobal();
    if (auto* avatar = authorStatue ? authorStatue->GetComponent<AvatarPanel>() : nullptr)
        avatar->UpdateStatue(ugcInfo.get());
}

// Loads the record and fills all the pages while they are hidden. Without a key in the load
// argument it logs an error and returns early, leaving ugcInfo as it was.
engine::Task<> ZuroUgcSceneController::Prepare() {
    GlobalBehavior* root = GlobalBehavior::Instance();
    const std::optional<std::string> key = root ? root->LoadArg.GetDefaultArg() : std::nullopt;
    if (!key || key->empty()) {
        engine::Log::Error("UGC场景缺少level参数");
        co_return;
    }
    storyID = *key;
    PersistentUgcData& store = PersistentUgcData::Instance();
    // The map may not exist yet, and the lookup below dereferences it.
    if (!store.MyUgc)
        store.SetDefault();
    // An entry holding a null record is treated like a missing one and replaced. In both cases
    // ugcInfo and the store share one record, so edits are visible through the store before any
    // save.
    if (const auto found = store.MyUgc->find(storyID); found != store.MyUgc->end() && found->second) {
        ugcInfo = found->second;
    } else {
        ugcInfo = PersistentUgcInfo::CreateDefault(storyID);
        (*store.MyUgc)[storyID] = ugcInfo;
    }
    // After these three checks the flow, keyword and author data all exist. Much of the editor
    // dereferences them without testing, so these checks must stay ahead of the page updates
    // below.
    if (!ugcInfo->storyFlowData)
        ugcInfo->storyFlowData = std::make_unique<StorysConfigDB>();
    if (!ugcInfo->storyKeywordData)
        ugcInfo->storyKeywordData = std::make_unique<StoryKeywordsDB>();
    if (!ugcInfo->storyAuthorInfo)
        ugcInfo->storyAuthorInfo = std::make_unique<StoryAuthorInfo>();
    isday = ugcInfo->storyFlowData->IsDay();
    uiRoot->GetGameObject().SetActive(true);
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* input = services->TryGet<QKInputManager>()) {
            // The editor needs the stage controls, so the novel controls are turned off for as
            // long as nothing switches them back.
            input->SetActionMapEnabled("Novel", false);
            input->SetActionMapEnabled("Stage", true);
        }
    QKUIManager* ui = QKUIManager::Current();
    if (ui)
        co_await ui->AddScenePremadeUI(*panel);
    panel->SetActive(true);
    if (auto* shown = panel->GetComponent<QKCustomUI>())
        shown->ChangeVisibility(true).Forget();

    // Cleared before the pages are filled, because updateFinalTruthInfo would otherwise treat a
    // choice from an earlier load as still unsaved.
    truthImageDirty = false;
    truthImageDeletionRequested = false;
    loadStoryText();
    storyPage->SetActive(true);
    questionPage->SetActive(false);
    keywordPage->SetActive(false);
    finalPage->SetActive(false);
    Show(*storyNavigateCg, false);
    // True makes this first call read the background and preview from the puzzle's folder.
    UpdateTitleInfo(true);
    updateQuestionInfo();
    UpdateKeywordInfo();
    authorStatue->SetActive(true);
    // The card shows the puzzle's author as stored; the player's profile comes in only when it is confirmed.
    if (auto* avatar = authorStatue->GetComponent<AvatarPanel>()) {
        avatar->Init();
        avatar->UpdateStatue(ugcInfo.get());
    }
    // editQuestion and onStoryTitleFrameBtnClicked look their dialogs up with GetUI and do nothing
    // when it returns null, so the UI they use has to exist before the player clicks.
    if (ui)
        co_await ui->InstantiateAllUIInFolder("ZuroUgc", true);
}

// Remembers this puzzle as the last active one and then shows the story page. It relies on storyID
// from Prepare. A mode that is already stored is kept, and "Day" fills in only for a missing or
// empty one.
void ZuroUgcSceneController::Ready() {
    TmpData& run = TmpData::Instance();
    if (!run.LastActiveUgcMode || run.LastActiveUgcMode->empty())
        run.LastActiveUgcMode = "Day";
    run.LastActiveUgcKey = storyID;
    showStoryAtStart();
}

// Works on the record shared with the store, so edits that were not saved remain there in memory.
// loadStoryText strips the label again when the puzzle is next opened.
void ZuroUgcSceneController::Exit() {
    // The store keeps the record the editor leaves; it carries its alignment as a written one would.
    if (ugcInfo && ugcInfo->storyFlowData)
        ugcInfo->storyFlowData->story = ZuroUgcEditor::StoredStory(ugcInfo->storyFlowData->story,
                                                                   centerJustifyToggle && centerJustifyToggle->IsOn());
    destroyDragGhost();
    engine::EventSystem::Instance().Unblock(IgnoreInputReason);
    SceneControllerBase::Exit();
}

// Setting activeTab here is what lets the first page change hide the story page; with it unset,
// the story would stay active beneath the next page.
void ZuroUgcSceneController::showStoryAtStart() {
    status->SetActive(true);
    activeTab = storyPage;
    Show(*storyKeywordBtn, true);
    Show(*storyTruthBtn, true);
    Show(*storyQuestionBtn, true);
    Show(*storySkipBtn, false);
    storyBgBtn->interactable = false;
    showNavigate(*storyNavigateCg);
}

// Slides a navigation bar up into place and keeps it unclickable on the way. A group without a
// rectangle is simply made visible.
void ZuroUgcSceneController::showNavigate(engine::CanvasGroup& group) {
    group.GetGameObject().SetActive(true);
    auto* rect = group.GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    const float restY = rect->localPosition.y;
    group.interactable = false;
    // Starts one full height below the resting place: at rest height 40 and 120 units tall, the
    // bar begins at -80 and rises to 40.
    rect->localPosition.y = restY - rect->Size().y;
    engine::Tweens::Move(*rect, {rect->localPosition.x, restY}, 0.3s)
        .SetEase(engine::Ease::OutSine)
        .SetLink(group)
        .OnKill([handle = engine::Handle<engine::CanvasGroup>(group)] {
            if (handle)
                handle->interactable = true;
        });
}

// Leaves the overlay active and fully black, so that pages can be swapped unseen. It has to be
// followed by BlackFadeEnd, or the screen stays covered.
engine::Task<> ZuroUgcSceneController::BlackFadeStart() {
    blackFade->GetGameObject().SetActive(true);
    blackFadeCg->alpha = 0;
    co_await engine::Tweens::To(*blackFadeCg, &engine::CanvasGroup::alpha, 1.0f, 0.4s);
}

// Starts from full black whatever the alpha was, then switches the overlay off so that an
// invisible image does not remain on top of the page.
engine::Task<> ZuroUgcSceneController::BlackFadeEnd() {
    blackFade->GetGameObject().SetActive(true);
    blackFadeCg->alpha = 1;
    co_await engine::Tweens::To(*blackFadeCg, &engine::CanvasGroup::alpha, 0.0f, 0.4s);
    blackFade->GetGameObject().SetActive(false);
}

// The old page is hidden and the story page shown between the two fades, each 0.4 s long, so the
// player never sees the swap. The change is announced while the screen is still black, which hides
// the status bar entry out of sight too.
engine::Task<> ZuroUgcSceneController::showStoryPage() {
    ZuroUgcEditor::PlaySE("click1");
    co_await BlackFadeStart();
    if (activeTab)
        activeTab->SetActive(false);
    OnSceneUIPageChanged(ZuroUgcSceneUIPageType::StoryPage);
    storyPage->SetActive(true);
    activeTab = storyPage;
    co_await BlackFadeEnd();
}

engine::Task<> ZuroUgcSceneController::showKeywordFromOtherPage() {
    OnSceneUIPageChanging(ZuroUgcSceneUIPageType::StoryPage, ZuroUgcSceneUIPageType::KeywordPage);
    ZuroUgcEditor::PlaySE("di4");
    co_await BlackFadeStart();
    if (activeTab)
        activeTab->SetActive(false);
    co_await showKeywordPage(false);
    co_await BlackFadeEnd();
}

// Always opens at the first question. No transition is requested because the black fade already
// hides the change, and showQuestionPage raises the event that ends the input block set here.
engine::Task<> ZuroUgcSceneController::showQuestionFromOther() {
    OnSceneUIPageChanging(ZuroUgcSceneUIPageType::StoryPage, ZuroUgcSceneUIPageType::QuestionPage);
    ZuroUgcEditor::PlaySE("di4");
    co_await BlackFadeStart();
    if (activeTab)
        activeTab->SetActive(false);
    co_await showQuestionPage(0, false);
    co_await BlackFadeEnd();
}

// The truth text and picture are refreshed on each visit, before the black overlay lifts. A
// picture chosen but not yet saved survives leaving the page, since updateFinalTruthInfo does not
// reload over it.
engine::Task<> ZuroUgcSceneController::showFinalPage() {
    co_await BlackFadeStart();
    if (activeTab)
        activeTab->SetActive(false);
    OnSceneUIPageChanged(ZuroUgcSceneUIPageType::FinalPage);
    activeTab = finalPage;
    finalPage->SetActive(true);
    Show(*finalTruthInput, true);
    updateFinalTruthInfo();
    Show(*finalNavigateCg, true);
    SetTruthImageDeleteButtonVisible(false);
    co_await BlackFadeEnd();
}
