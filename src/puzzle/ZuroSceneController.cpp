/*
 * Connects the puzzle scene's widgets to the controller's flows and runs what spans its pages:
 * fast-forward, the page-dependent status buttons and the black cover. Awake fills the element
 * handles and resting positions and binds the buttons, so it has to succeed before any code that
 * uses a handle. Fast-forward holds from the keyboard, a touch and an input action meet in
 * fastForward, and the resulting speed is written to the engine's global time scale. OnEnable and
 * OnDisable pair up on the page handler; OnDisable also restores normal speed and drops the input
 * binding.
 */
#include "puzzle/ZuroSceneController.h"

#include "story/input/QKInputManager.h"
#include "ui/SceneInteractionController.h"
#include "ui/SynchornButton.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Scheduler.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextTypewriter.h"
#include "novel/services/ServiceContainer.h"

#include <fmt/format.h>
#include <stdexcept>

// The macros take the class, base and method names as they are spelled, so renaming one of them in
// the header means changing it here too.
VRELLIN_COMPONENT(ZuroSceneController) {
    VRELLIN_INHERIT(SceneControllerBase);
    VRELLIN_METHOD(TestGoodNoteGuide);
    VRELLIN_METHOD(ResetAllKeywordStatus);
}

// Paths are relative to uiRoot. A null root counts as a missing element, so a call made before
// Awake has set it fails with the path in the message instead of dereferencing null.
engine::GameObject& ZuroSceneController::element(std::string_view path) const {
    engine::GameObject* found = uiRoot ? uiRoot->Find(path) : nullptr;
    if (!found)
        throw std::runtime_error(fmt::format("ZuroSceneController: no element 'UIRoot/{}'", path));
    return *found;
}

// Finds the object through the overload above, so a missing object and an object without the
// wanted component fail with different messages. The template is defined in this source file, so a
// use from another one would not link without an explicit instantiation.
template <class T>
T& ZuroSceneController::element(std::string_view path) const {
    T* component = element(path).GetComponent<T>();
    if (!component)
        throw std::runtime_error(fmt::format("ZuroSceneController: 'UIRoot/{}' has no {}", path, typeid(T).name()));
    return *component;
}

// Switches the whole game object, so every other component on it goes on or off along with the one
// passed in.
void ZuroSceneController::Show(engine::Component& component, bool shown) {
    component.GetGameObject().SetActive(shown);
}

// Resolves the elements first and binds the buttons after, since each binding goes through a
// handle filled above it. The first missing element throws and leaves the rest of the set-up
// undone, so a path changed in the scene has to be changed here as well.
void ZuroSceneController::Awake() {
    using namespace engine;
    uiRoot = GetGameObject().Find("UIRoot");
    if (!uiRoot)
        throw std::runtime_error("ZuroSceneController: no child 'UIRoot'");

    // Image and CanvasGroup sit on the same object: the fades switch that object on and off
    // through the image and animate its opacity through the group.
    blackFade = element<Image>("BlackFade");
    blackFadeCg = element<CanvasGroup>("BlackFade");
    nonStoryBGImg = element<Image>("NonStoryBG");
    status = element("Status");
    statusZuroBtnGroup = element("Status/StatusZuro");
    storyReadBtn = element<Button>("Status/StatusZuro/ReplayBtn");
    storyHideBtn = element<Button>("Status/StatusZuro/HideWordBtn");
    statusUgcBtnGroup = element("Status/StatusUgcTest");
    stopDebugBtn = element<Button>("Status/StatusUgcTest/StopDebugBtn");

    storyPageCg = element<CanvasGroup>("StoryPage");
    // The story picture is also a button. Both handles point at one object, so hiding the picture
    // takes its tap area away too.
    storyBGImg = element<Image>("StoryPage/StoryBG");
    storyBgBtn = element<Button>("StoryPage/StoryBG");
    // Looked up with Find rather than element() because this object is optional. The handle may
    // stay empty, so it needs a check before use.
    storyBlurBgObj = uiRoot->Find("StoryPage/StoryBlurBg");
    titleText = element<Label>("StoryPage/Story/Title");
    // Resting positions are read here, before any flow has moved the widgets. Reading them later
    // could record a place in the middle of a slide, and later slide-ins would then start from the
    // wrong spot.
    titleStart = titleText->GetGameObject().GetTransform().localPosition;
    storyText = element<Label>("StoryPage/Story/StoryScrollRect/StoryViewport/Story");
    storyNavigateCg = element<CanvasGroup>("StoryPage/StoryNavigate");
    storySkipBtn = element<Button>("StoryPage/StoryNavigate/StorySkip");
    storyKeywordBtn = element<Button>("StoryPage/StoryNavigate/StoryKeyword");
    storyTruthBtn = element<Button>("StoryPage/StoryNavigate/StoryTruth");
    storyQuestionBtn = element<Button>("StoryPage/StoryNavigate/StoryQuestion");

    keywordPageCg = element<CanvasGroup>("KeywordPage");
    keywordCg = element<CanvasGroup>("KeywordPage/Keyword");
    keywordDescText = element<Label>("KeywordPage/Keyword/KeywordDesc");
    keywordAboutDescText = element<Label>("KeywordPage/Keyword/KeywordAboutDesc");
    keywordListTrans = element<RectTransform>("KeywordPage/Keyword/Keywords/KeywordList");
    keywordDescRest = keywordDescText->GetGameObject().GetTransform().localPosition;
    keywordAboutRest = keywordAboutDescText->GetGameObject().GetTransform().localPosition;
    keywordListRest = keywordListTrans->localPosition;
    keywordNavigateCg = element<CanvasGroup>("KeywordPage/KeywordNavigate");
    keywordPrevBtn = element<Button>("KeywordPage/KeywordNavigate/KeywordPrev");
    keywordStoryBtn = element<Button>("KeywordPage/KeywordNavigate/KeywordStory");
    keywordYesNOCg = element<CanvasGroup>("KeywordPage/KeywordYesNO");
    keywordYesBtn = element<Button>("KeywordPage/KeywordYesNO/KeywordYes");
    keywordNoBtn = element<Button>("KeywordPage/KeywordYesNO/KeywordNo");
    keywordYesNoDescTrans = element<RectTransform>("KeywordPage/KeywordYesNO/KeywordYesNoDesc");
    keywordYesNoDescText1 = element<Label>("KeywordPage/KeywordYesNO/KeywordYesNoDesc/KeywordYesNoDesc1");
    keywordYesNoDescText2 = element<TextTypewriter>("KeywordPage/KeywordYesNO/KeywordYesNoDesc/KeywordYesNoDesc2");
    keywordYesNoDescText3 = element<Label>("KeywordPage/KeywordYesNO/KeywordYesNoDesc/KeywordYesNoDesc3");
    keywordYesNoStaCostDescText = element<Label>("KeywordPage/KeywordYesNO/KeywordYesNoDesc/KeywordYesNoStaCostDesc");
    keywordResultCg = element<CanvasGroup>("KeywordPage/KeywordResult");
    keywordResultDescText = element<Label>("KeywordPage/KeywordResult/KeywordResultDesc");
    keywordCheckDescText = element<Label>("KeywordPage/KeywordResult/KeywordCheckDesc");
    // The transform of the same object as keywordCheckDescText: text is set through the label,
    // position through this handle.
    descRect = element<RectTransform>("KeywordPage/KeywordResult/KeywordCheckDesc");
    keywordGoodBH = element("KeywordPage/KeywordResult/KeywordGood");
    keywordCheckOptAvatarText = element<Label>("KeywordPage/KeywordResult/Avatar");
    keywordCheckOptTrans = element<RectTransform>("KeywordPage/KeywordResult/KeywordCheckOptVLayout");
    keywordCheckOptDescText = element<Label>("KeywordPage/KeywordResult/KeywordCheckOptVLayout/KeywordCheckOptDesc");
    // Label and typewriter share one object, so both handles act on the same line of text.
    keywordCheckOptDescTextByWord =
        element<TextTypewriter>("KeywordPage/KeywordResult/KeywordCheckOptVLayout/KeywordCheckOptDesc");
    keywordCheckOptUnlockText =
        element<Label>("KeywordPage/KeywordResult/KeywordCheckOptVLayout/KeywordCheckOptUnlock");
    KeywordResultClickAreaBtn = element<SynchornButton>("KeywordPage/KeywordResult/KeywordResultClickArea");
    statementRest = descRect->localPosition;
    remarkBlockRest = keywordCheckOptTrans->localPosition;
    avatarRest = keywordCheckOptAvatarText->GetGameObject().GetTransform().localPosition;

    questionPageCg = element<CanvasGroup>("QuestionPage");
    questionCg = element<CanvasGroup>("QuestionPage/Question");
    questionDescText = element<Label>("QuestionPage/Question/QuestionDesc");
    questionListTrans = element<RectTransform>("QuestionPage/Question/Questions/QuestionList");
    questionDescRest = questionDescText->GetGameObject().GetTransform().localPosition;
    questionListRest = questionListTrans->localPosition;
    questionNavigateCg = element<CanvasGroup>("QuestionPage/QuestionNavigate");
    questionHintBtn = element<Button>("QuestionPage/QuestionNavigate/QuestionHint");
    questionPrevBtn = element<Button>("QuestionPage/QuestionNavigate/QuestionPrev");
    questionStoryBtn = element<Button>("QuestionPage/QuestionNavigate/QuestionStory");
    questionYesNOCg = element<CanvasGroup>("QuestionPage/QuestionYesNO");
    questionYesBtn = element<Button>("QuestionPage/QuestionYesNO/QuestionYes");
    questionNoBtn = element<Button>("QuestionPage/QuestionYesNO/QuestionNo");
    questionYesNoCostText = element<Label>("QuestionPage/QuestionYesNO/QuestionYesNoCost");
    questionAndAnswerList = element<RectTransform>("QuestionPage/QuestionYesNO/QAGroup");

    finalPageCg = element<CanvasGroup>("FinalPage");
    // The timeline player sits on the final page's root object, the same one that finalPageCg
    // fades.
    finalDirector = element<PlayableDirector>("FinalPage");
    finalCg = element<CanvasGroup>("FinalPage/Final");
    finalQuestionText = element<Label>("FinalPage/Final/FinalQuestion");
    finalDescText = element<Label>("FinalPage/Final/FinalDesc");
    finalResultCorrect = element("FinalPage/Final/FinalResultCorrect");
    finalResultWrong = element("FinalPage/Final/FinalResultWrong");
    finalTruthCg = element<CanvasGroup>("FinalPage/FinalTruth");
    finalTruthDescText = element<Label>("FinalPage/FinalTruth/FinalTruthPanel/FinalTruthViewport/FinalTruthDesc");
    truthTitleText = element<Label>("FinalPage/FinalTruth/FinalTruthImgPanel/FinalTruthTitle/FinalTruthDesc");
    finalTruthImg = element<Image>("FinalPage/FinalTruth/FinalTruthImgPanel/FinalTruthImg");
    finalTruthDecoText = element<Image>("FinalPage/FinalTruth/FinalTruthImgPanel/DecorationText");
    finalNavigateCg = element<CanvasGroup>("FinalPage/FinalNavigate");
    finalHintBtn = element<Button>("FinalPage/FinalNavigate/FinalHint");
    finalContinueBtn = element<Button>("FinalPage/FinalNavigate/FinalContinue");
    finalAdRewardBtn = element<Button>("FinalPage/FinalNavigate/FinalAdReward");
    finalTitleBtn = element<Button>("FinalPage/FinalNavigate/FinalTitle");
    finalRetryBtn = element<Button>("FinalPage/FinalNavigate/FinalRetry");
    // Chips are found by number and kept at the same index. For j = 3 the path ends in "Chip3",
    // the button becomes keywordItems[3], its chip behaviour keywordChips[3], and a tap calls
    // onKeywordItemClicked(3). The scene must hold Chip0 to Chip7, or element() throws.
    for (int j = 0; j < 8; ++j) {
        keywordItems.emplace_back(element<Button>(fmt::format("KeywordPage/Keyword/Keywords/KeywordList/Chip{}", j)));
        // The entry is added even when the component is missing, which keeps keywordChips aligned
        // with keywordItems. Such an entry is null, hence the check before Init.
        keywordChips.emplace_back(keywordItems.back()->GetComponent<KeywordItemBehavior>());
        if (keywordChips.back())
            keywordChips.back()->Init();
        // j is captured by value, because the handler runs long after the loop variable is gone.
        buttonBindings.push_back(keywordItems.back()->onClick.Listen([this, j] { onKeywordItemClicked(j); }, this));
    }
    // Handlers that return a task go through runGated; those that return void are called directly.
    // The keyword page and the question page share one flow back to the story.
    buttonBindings.push_back(
        keywordStoryBtn->onClick.Listen([this] { runGated(&ZuroSceneController::ShowStoryPageWithFade); }, this));
    buttonBindings.push_back(
        questionStoryBtn->onClick.Listen([this] { runGated(&ZuroSceneController::ShowStoryPageWithFade); }, this));
    buttonBindings.push_back(
        storyQuestionBtn->onClick.Listen([this] { runGated(&ZuroSceneController::showQuestionFromStory); }, this));
    buttonBindings.push_back(questionPrevBtn->onClick.Listen([this] { onQuestionPrevBtnClicked(); }, this));
    buttonBindings.push_back(
        questionYesBtn->onClick.Listen([this] { runGated(&ZuroSceneController::showFinalPage); }, this));
    buttonBindings.push_back(
        questionNoBtn->onClick.Listen([this] { runGated(&ZuroSceneController::onQuestionNoBtnClickedAsync); }, this));
    buttonBindings.push_back(
        finalRetryBtn->onClick.Listen([this] { runGated(&ZuroSceneController::returnToStoryFromFinalPage); }, this));
    buttonBindings.push_back(finalContinueBtn->onClick.Listen([this] { onFinalContinueBtnClicked(); }, this));
    buttonBindings.push_back(finalTitleBtn->onClick.Listen([this] { onFinalTitleBtnClicked(); }, this));
    buttonBindings.push_back(storyTruthBtn->onClick.Listen(
        [this] { runGated(&ZuroSceneController::ShowFinalTruthFromStoryWithFade); }, this));
    buttonBindings.push_back(finalAdRewardBtn->onClick.Listen([this] { onFinalAdRewardBtnClicked(); }, this));
    buttonBindings.push_back(
        storyKeywordBtn->onClick.Listen([this] { runGated(&ZuroSceneController::ShowKeywordFromStory); }, this));
    buttonBindings.push_back(storySkipBtn->onClick.Listen([this] { onStorySkipBtnClicked(); }, this));
    buttonBindings.push_back(storyHideBtn->onClick.Listen([this] { OnStoryHideBtnClicked(); }, this));
    // Counterpart of the hide button: once the text is hidden, a tap on the picture itself brings
    // it back.
    buttonBindings.push_back(storyBgBtn->onClick.Listen([this] { ShowStoryUI(true); }, this));
    buttonBindings.push_back(questionHintBtn->onClick.Listen([this] { onHintBtnClicked(); }, this));
    buttonBindings.push_back(finalHintBtn->onClick.Listen([this] { onHintBtnClicked(); }, this));
    buttonBindings.push_back(
        keywordPrevBtn->onClick.Listen([this] { runGated(&ZuroSceneController::onKeywordPrevBtnClickedAsync); }, this));
    buttonBindings.push_back(
        keywordYesBtn->onClick.Listen([this] { runGated(&ZuroSceneController::ShowKeywordResult); }, this));
    buttonBindings.push_back(
        keywordNoBtn->onClick.Listen([this] { runGated(&ZuroSceneController::onKeywordNoBtnClickedAsync); }, this));
    // The path names only the holder, and the button is searched for beneath it. element() can
    // vouch for the holder alone, so the button needs its own null check.
    finalSyncBtn = element("FinalPage/SyncButton").GetComponentInChildren<SynchornButton>(true);
    if (!finalSyncBtn)
        throw std::runtime_error("ZuroSceneController: no SynchornButton under 'UIRoot/FinalPage/SyncButton'");
}

// Takes a member function pointer so that any flow without arguments can share this one route
// through the interaction gate. The lambda copies the pointer, and Forget means the click handler
// does not wait for the flow to end.
void ZuroSceneController::runGated(engine::Task<> (ZuroSceneController::*flow)()) {
    SceneInteractionController::Instance().Execute([this, flow] { return (this->*flow)(); }).Forget();
}

void ZuroSceneController::OnEnable() {
    onPageChanged.Add(*this, &ZuroSceneController::OnPageChangedEventHandler);
}

// Polls the keyboard and touch holds each frame, then applies the speed they add up to. The input
// action is not polled; it arrives through the two handlers below.
void ZuroSceneController::Update() {
    const engine::Input& input = engine::Input::Instance();
    fastForward.SetKeyboard(input.IsCtrlHeld());
    // The hold is timed with the real delta, so that the time scale set below does not change how
    // long a finger has to stay down.
    fastForward.PollTouch(isTouchZuroFastForwardEnabled, input.PrimaryTouch().held, engine::Time::RealDelta());
    // Written only on a difference. As this runs every frame, a time scale set elsewhere is
    // replaced by fastForward's value at the next update.
    if (engine::Time::Scale() != fastForward.TimeScale())
        engine::Time::SetScale(fastForward.TimeScale());
}

// Does nothing further when there is no service container, input manager or sampler: the pointer
// stays null, and the keyboard and touch holds still work through Update.
void ZuroSceneController::BindZuroFastForwardInput() {
    // Binding again must not double the handlers.
    UnbindZuroFastForwardInput();
    novel::ServiceContainer* services = novel::ServiceContainer::Current();
    auto* input = services ? services->TryGet<QKInputManager>() : nullptr;
    zuroFastForwardSampler = input ? input->GetSampler("ZuroFastForward") : nullptr;
    if (!zuroFastForwardSampler)
        return;
    zuroFastForwardSampler->onStart.Add(*this, &ZuroSceneController::HandleZuroFastForwardStart);
    zuroFastForwardSampler->onEnd.Add(*this, &ZuroSceneController::HandleZuroFastForwardEnd);
}

// Removes exactly the two handlers that binding added. Clearing the pointer afterwards makes a
// second call harmless and lets BindZuroFastForwardInput start with this one.
void ZuroSceneController::UnbindZuroFastForwardInput() {
    if (!zuroFastForwardSampler)
        return;
    zuroFastForwardSampler->onStart.Remove(*this, &ZuroSceneController::HandleZuroFastForwardStart);
    zuroFastForwardSampler->onEnd.Remove(*this, &ZuroSceneController::HandleZuroFastForwardEnd);
    zuroFastForwardSampler = nullptr;
}

void ZuroSceneController::HandleZuroFastForwardStart() {
    // A touch starts the action too; it fast-forwards only once it has been held, through the touch hold.
    if (engine::Input::Instance().PrimaryTouch().held)
        return;
    fastForward.SetAction(true);
    // Applied at once rather than at the next Update.
    engine::Time::SetScale(fastForward.TimeScale());
}

// Also runs after a start that was ignored because of a touch; clearing an action that was never
// set leaves it off. The speed is read back from fastForward instead of being set to 1, so a hold
// it still counts can keep the puzzle fast.
void ZuroSceneController::HandleZuroFastForwardEnd() {
    fastForward.SetAction(false);
    engine::Time::SetScale(fastForward.TimeScale());
}

// Returns early only when nothing is held and the speed is already 1. With a hold still recorded
// at speed 1 it goes on, because the next Update would otherwise speed the game up again.
void ZuroSceneController::resetFastForward() {
    if (!fastForward.Holding() && engine::Time::Scale() == 1.0f)
        return;
    // The holds are cleared before the scale is set; a hold left in place would bring the fast
    // speed back at the next Update.
    fastForward.Reset();
    engine::Time::SetScale(1);
}

// The action hold ends only with its end event. Should that event not arrive while the window is
// out of focus, the puzzle would stay fast, so the holds are dropped here.
void ZuroSceneController::OnApplicationFocus(bool focused) {
    if (!focused)
        resetFastForward();
}

void ZuroSceneController::OnApplicationPause(bool paused) {
    if (paused)
        resetFastForward();
}

// The loader is null when the scene goes away before its set-up has made one.
void ZuroSceneController::OnDestroy() {
    if (templateLoader)
        templateLoader->ReleaseAll(this);
}

// The time scale is global and Update stops with this component, so normal speed has to be
// restored here or it would carry over into whatever runs next. The input binding is not renewed
// by OnEnable; after re-enabling, BindZuroFastForwardInput has to be called again.
void ZuroSceneController::OnDisable() {
    resetFastForward();
    UnbindZuroFastForwardInput();
    onPageChanged.Remove(*this, &ZuroSceneController::OnPageChangedEventHandler);
}

// The range check relies on Story being the lowest page value and Final the highest, so a page
// added outside them would be rejected. It comes before any button is touched, which leaves the
// status bar as it was when it throws.
void ZuroSceneController::OnPageChangedEventHandler(ZuroScenePage nextPage) {
    const int page = static_cast<int>(nextPage);
    if (page < static_cast<int>(ZuroScenePage::Story) || page > static_cast<int>(ZuroScenePage::Final))
        throw std::out_of_range(fmt::format("nextPage: {} is no page", page));
    const bool story = nextPage == ZuroScenePage::Story;
    storyHideBtn->GetGameObject().SetActive(story);
    // There is no spoken narration to replay.
    storyReadBtn->GetGameObject().SetActive(false);
}

engine::Task<> ZuroSceneController::StartBlackFade(std::chrono::duration<float> duration) {
    // Made transparent before the object is shown; an opacity of 1 left from earlier would
    // otherwise flash black for a moment. For the same reason, calling this on a screen that is
    // already black clears it first.
    blackFadeCg->alpha = 0;
    blackFade->GetGameObject().SetActive(true);
    co_await engine::Tweens::To(*blackFadeCg, &engine::CanvasGroup::alpha, 1.0f, duration);
}

// Starts from full black whatever came before, so it also works without a StartBlackFade, for
// instance to open a scene out of black.
engine::Task<> ZuroSceneController::EndBlackFade(std::chrono::duration<float> duration) {
    blackFadeCg->alpha = 1;
    blackFade->GetGameObject().SetActive(true);
    co_await engine::Tweens::To(*blackFadeCg, &engine::CanvasGroup::alpha, 0.0f, duration);
    // Only after the awaited fade: switching the object off earlier would cut the fade short, and
    // leaving it on would keep an invisible image over the page.
    blackFade->GetGameObject().SetActive(false);
}
