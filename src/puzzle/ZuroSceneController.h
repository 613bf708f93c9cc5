#pragma once

#include "puzzle/KeywordItemBehavior.h"
#include "puzzle/ZuroExit.h"
#include "puzzle/ZuroFastForward.h"
#include "puzzle/ZuroLocale.h"
#include "puzzle/ZuroRun.h"
#include "ui/QuestionItemBehavior.h"
#include "ui/SceneControllerBase.h"
#include "ui/SynchornButton.h"

#include "core/RandomPick.h"
#include "engine/Delegate.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextTypewriter.h"
#include "novel/resources/LocalizableResourceLoader.h"

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct StorysConfigDB;
struct StoryKeywordsDB;
struct SubKeywordData;
struct MainKeywordData;
enum class AnswerResult;
class PersistentUgcInfo;
class UgcDataToPlay;
class GlobalDB;
class GlobalData;
class QKInputSampler;

/// The puzzle scene: one puzzle, from its story through keyword questions and hints to the final questions, the
/// judgement and the truth. The rules it plays by live beside it, free of widgets; this class moves the pages.
class ZuroSceneController : public SceneControllerBase {
public:
    /// Sets the run up behind the loading screen: the player-made puzzle handed over, else the built-in story of the
    /// load argument. An unknown story, or a handed puzzle that cannot be won, fails before anything has changed.
    engine::Task<> Prepare() override;
    /// Opens on the story page.
    void Ready() override;
    /// Lets go of the handed-over puzzle.
    void Exit() override;

    /// Raised by every page switch.
    engine::Delegate<ZuroScenePage> onPageChanged;

    /// Finds every element of the scene under "UIRoot"; a missing one fails with its path.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Follows the fast-forward holds.
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    /// Lets go of the templates loaded for the scene.
    void OnDestroy() override;

    /// Lays the final answers out for the locale: the grid, or one to a row where they run long. Makes the eight
    /// answers from their template; a missing template fails the set-up.
    engine::Task<> UIRefOverwrite();

    /// Tells the story, then offers the way on.
    engine::Task<> ShowStoryAtStart();
    /// Opens the story page already read: the whole text and the way on, without the telling.
    engine::Task<> SkipToStoryReadState();
    /// The story has been told: the whole text, and the buttons onward.
    void handleStoryPlayEnd();
    /// The skip button: the whole story at once.
    void onStorySkipBtnClicked();
    /// Hides the story's text to show the picture, or brings it back.
    void ShowStoryUI(bool show);
    void OnStoryHideBtnClicked();
    /// Takes `cost` stamina, offering one top-up when the player is short; true once it was paid.
    engine::Task<bool> TryConsumeSta(int cost);
    /// The ad offer of the truth page, after a first clear only.
    void SetupFinalAdRewardButton(bool isFirstClear);
    void onFinalAdRewardBtnClicked();
    /// Both hint buttons: the hint popup of this puzzle.
    void onHintBtnClicked();
    /// The reasoning note's clues, and the final answers confirmed last.
    std::string GetGoodString() const;
    std::string GetQuestionAnswerHistoryString() const;
    /// The story page's keyword button: the keyword page behind a black fade, then the keywords opened meanwhile.
    engine::Task<> ShowKeywordFromStory();
    /// Shows the keyword page on the list of main keywords; `withTransition` slides the list in.
    engine::Task<> showKeywordPage(bool withTransition);
    /// Shows the questions of `mainKeyword`, the list fading out first when `fadekeywordcg`.
    engine::Task<> showKeywordAnimOnClick(bool fadekeywordcg);
    /// A chip was tapped: on the main list it opens that keyword's questions, on a question list it asks.
    void onKeywordItemClicked(int ind);
    /// The Yes button: pays for the question and shows its answer, then its remark and the keyword it opens, if any,
    /// until the player taps on. A plain answer returns to the questions by itself.
    engine::Task<> ShowKeywordResult();
    /// The answer word comes in, and the host says it.
    engine::Task<> ShowAnswerResult(AnswerResult result);
    /// The speaker and the remark of an answer: a remark alone fades in, a speaker's remark is typed, a speaker alone
    /// stands for a second.
    engine::Task<> ShowOptDesc(const SubKeywordData& subKey);
    /// The line that tells of the keyword this answer opened; the keyword is typed in on the main list later.
    engine::Task<> ShowUnlock(const SubKeywordData& subKey, const MainKeywordData& unlockedKeyword);
    /// The No button: the question stays unasked.
    engine::Task<> onKeywordNoBtnClickedAsync();
    /// The back button: from a question list to the main list.
    engine::Task<> onKeywordPrevBtnClickedAsync();

    /// Back to the story page from the keyword or question page.
    engine::Task<> ShowStoryPageWithFade();
    /// From the story page to the first final question.
    engine::Task<> showQuestionFromStory();
    /// Shows final question `index`; its answers stand in a new order each time. `withTransition` lets the last
    /// question fade out and this one come in.
    engine::Task<> showQuestionPage(int index, bool withTransition);
    void onQuestionItemClicked(int ind);
    void onQuestionPrevBtnClicked();
    /// The confirm panel with the answers chosen, coming in one after another.
    engine::Task<> showQuestionFinalYesNo();
    engine::Task<> onQuestionNoBtnClickedAsync();
    /// The judgement, paid for with 3 stamina; a clear ends on the truth page.
    engine::Task<> showFinalPage();
    /// The truth page with its ways on, played in by the final page's timeline.
    engine::Task<> ShowFinalTruthFromStory();
    /// Plays the truth in; the ways on are offered once the timeline has stopped.
    engine::Task<> ShowFinalTruth();
    /// The truth button of a cleared story: the story is no longer in progress.
    engine::Task<> ShowFinalTruthFromStoryWithFade();
    /// Back to the story after a failed judgement, the choices kept.
    engine::Task<> returnToStoryFromFinalPage();
    /// Leaves the puzzle after the truth: a built-in story to its chapter's story page while the chapter has
    /// stories left, else to the title; a player-made puzzle back to where it came from.
    engine::Task<> StageClear();
    /// The moment before the story selection where a build with ads would show one; this one has none.
    engine::Task<> TryShowInterstitialAdBeforeStorySelection();
    /// The truth page's ways out.
    void onFinalContinueBtnClicked();
    void onFinalTitleBtnClicked();
    /// Hides the status bar and the story's navigation, so that nothing of the puzzle is tapped while it is left.
    void HideStatusAndNavigationButtons();
    /// Slides a navigation bar in from below, or from the right, unless the load argument hid the interface; it
    /// takes taps once it has arrived.
    void showNavigateFromBottom(engine::CanvasGroup& navigation);
    void showNavigate(engine::CanvasGroup& navigation);
    /// The story's bar, slid in from below.
    void ShowNavigateAtStart();
    /// Lowers a bar by `times` its height over a second; with `hideChild`, lowers each of its shown children by
    /// `times` their own height instead, one after another.
    engine::Task<> HideNavigateFromBottom(engine::CanvasGroup& navigation, bool hideChild, float times);

    /// Shows or hides the blurred copy of the story picture behind it; a player-made picture may not fill the page.
    void SetStoryBlurBackdropEnabled(bool enabled);
    /// Forgets every question asked and every lock opened in the saved progress; the chips keep what they show.
    void ResetAllKeywordStatus();
    /// Plays the reasoning note's guide now, whether or not it was seen, for checking it by hand.
    void TestGoodNoteGuide();
    /// Lets the input service's fast-forward action (a pad's shoulder, say) hold the puzzle fast too.
    void BindZuroFastForwardInput();
    void UnbindZuroFastForwardInput();
    void HandleZuroFastForwardStart();
    void HandleZuroFastForwardEnd();

    /// Shows the story page's own status buttons exactly on the story page.
    void OnPageChangedEventHandler(ZuroScenePage nextPage);

    /// Covers the screen in black over `duration`; the cover stays.
    engine::Task<> StartBlackFade(std::chrono::duration<float> duration);
    /// Lifts the black cover over `duration` and hides it.
    engine::Task<> EndBlackFade(std::chrono::duration<float> duration);

    // --- The run, fixed at set-up.
    std::string storyID = "1";
    /// The player-made puzzle played, shared with the store and the editor; null in a built-in run.
    std::shared_ptr<PersistentUgcInfo> ugcInfo;
    StorysConfigDB* flowData = nullptr;
    StoryKeywordsDB* keywordData = nullptr;
    ZuroRunKind runKind = ZuroRunKind::BuiltIn;
    bool nonPersistent = false;
    bool isday = true;
    bool hideUI = false;
    /// The story page opens already read.
    bool skipRead = false;
    std::string bgm;
    /// The usual piece 0 seven times in ten, the classic one otherwise.
    RandomPick<int> bgmIdRandomPicker{{{0, 70}, {1, 30}}, RandomWeightAlgrithm::Fair};
    std::unique_ptr<ZuroProgress> progress;
    ZuroFastForward fastForward;
    /// The input service's fast-forward sampler while it is bound.
    QKInputSampler* zuroFastForwardSampler = nullptr;
    /// A touch hold fast-forwards only between the start of the story and leaving.
    bool isTouchZuroFastForwardEnabled = false;

    // --- The player's place in the puzzle.
    int mainKeyword = -1;
    int subKeyword = -1;
    std::set<std::string> pendingUnlockedKeywords;
    bool goodNoteGuideRunning = false;
    int currentStageConsumedSta = 0;
    int finalAdRewardStaAmount = 0;
    std::vector<int> questionSelection;
    std::vector<std::string> playerChoices;
    std::vector<std::string> lastConfirmedQuestionChoices;
    int questionIndex = 0;

    // --- The scene's elements.
    engine::Handle<engine::Image> blackFade;
    engine::Handle<engine::CanvasGroup> blackFadeCg;
    engine::Handle<engine::Image> nonStoryBGImg;
    engine::Handle<engine::GameObject> status;
    engine::Handle<engine::GameObject> statusZuroBtnGroup;
    engine::Handle<engine::Button> storyReadBtn;
    engine::Handle<engine::Button> storyHideBtn;
    engine::Handle<engine::GameObject> statusUgcBtnGroup;
    engine::Handle<engine::Button> stopDebugBtn;

    engine::Handle<engine::CanvasGroup> storyPageCg;
    engine::Handle<engine::Image> storyBGImg;
    engine::Handle<engine::Button> storyBgBtn;
    /// Absent in a scene without the blurred backdrop.
    engine::Handle<engine::GameObject> storyBlurBgObj;
    engine::Handle<engine::Label> titleText;
    engine::Handle<engine::Label> storyText;
    engine::Handle<engine::CanvasGroup> storyNavigateCg;
    engine::Handle<engine::Button> storySkipBtn;
    engine::Handle<engine::Button> storyKeywordBtn;
    engine::Handle<engine::Button> storyTruthBtn;
    engine::Handle<engine::Button> storyQuestionBtn;

    engine::Handle<engine::CanvasGroup> keywordPageCg;
    engine::Handle<engine::CanvasGroup> keywordCg;
    engine::Handle<engine::Label> keywordDescText;
    engine::Handle<engine::Label> keywordAboutDescText;
    engine::Handle<engine::RectTransform> keywordListTrans;
    engine::Handle<engine::CanvasGroup> keywordNavigateCg;
    engine::Handle<engine::Button> keywordPrevBtn;
    engine::Handle<engine::Button> keywordStoryBtn;
    engine::Handle<engine::CanvasGroup> keywordYesNOCg;
    engine::Handle<engine::Button> keywordYesBtn;
    engine::Handle<engine::Button> keywordNoBtn;
    engine::Handle<engine::RectTransform> keywordYesNoDescTrans;
    engine::Handle<engine::Label> keywordYesNoDescText1;
    engine::Handle<engine::TextTypewriter> keywordYesNoDescText2;
    engine::Handle<engine::Label> keywordYesNoDescText3;
    engine::Handle<engine::Label> keywordYesNoStaCostDescText;
    engine::Handle<engine::CanvasGroup> keywordResultCg;
    engine::Handle<engine::Label> keywordResultDescText;
    engine::Handle<engine::Label> keywordCheckDescText;
    engine::Handle<engine::RectTransform> descRect;
    engine::Handle<engine::GameObject> keywordGoodBH;
    engine::Handle<engine::Label> keywordCheckOptAvatarText;
    engine::Handle<engine::RectTransform> keywordCheckOptTrans;
    engine::Handle<engine::Label> keywordCheckOptDescText;
    engine::Handle<engine::TextTypewriter> keywordCheckOptDescTextByWord;
    engine::Handle<engine::Label> keywordCheckOptUnlockText;
    engine::Handle<SynchornButton> KeywordResultClickAreaBtn;

    engine::Handle<engine::CanvasGroup> questionPageCg;
    engine::Handle<engine::CanvasGroup> questionCg;
    engine::Handle<engine::Label> questionDescText;
    engine::Handle<engine::RectTransform> questionListTrans;
    engine::Handle<engine::CanvasGroup> questionNavigateCg;
    engine::Handle<engine::Button> questionHintBtn;
    engine::Handle<engine::Button> questionPrevBtn;
    engine::Handle<engine::Button> questionStoryBtn;
    engine::Handle<engine::CanvasGroup> questionYesNOCg;
    engine::Handle<engine::Button> questionYesBtn;
    engine::Handle<engine::Button> questionNoBtn;
    engine::Handle<engine::Label> questionYesNoCostText;
    engine::Handle<engine::RectTransform> questionAndAnswerList;

    engine::Handle<engine::CanvasGroup> finalPageCg;
    engine::Handle<engine::PlayableDirector> finalDirector;
    engine::Handle<engine::CanvasGroup> finalCg;
    engine::Handle<engine::Label> finalQuestionText;
    engine::Handle<engine::Label> finalDescText;
    engine::Handle<engine::GameObject> finalResultCorrect;
    engine::Handle<engine::GameObject> finalResultWrong;
    engine::Handle<engine::CanvasGroup> finalTruthCg;
    engine::Handle<engine::Label> finalTruthDescText;
    engine::Handle<engine::Label> truthTitleText;
    engine::Handle<engine::Image> finalTruthImg;
    engine::Handle<engine::Image> finalTruthDecoText;
    engine::Handle<engine::CanvasGroup> finalNavigateCg;
    engine::Handle<engine::Button> finalHintBtn;
    engine::Handle<engine::Button> finalContinueBtn;
    engine::Handle<engine::Button> finalAdRewardBtn;
    engine::Handle<engine::Button> finalTitleBtn;
    engine::Handle<engine::Button> finalRetryBtn;
    engine::Handle<SynchornButton> finalSyncBtn;
    /// Templates under "Templates", made at set-up.
    std::unique_ptr<novel::LocalizableResourceLoader> templateLoader;
    /// The answer template of the locale's layout, as loaded.
    std::string questionItemTemplateObj;
    bool isCJKLocale = true;
    bool useQuestionListLayout = false;
    /// The eight answers; answer j always answers j, wherever it stands.
    std::vector<engine::Handle<QuestionItemBehavior>> questionItems;
    /// The eight keyword chips, in list order.
    std::vector<engine::Handle<engine::Button>> keywordItems;
    /// The same chips as keyword chips, for their marks and reveals.
    std::vector<engine::Handle<KeywordItemBehavior>> keywordChips;

private:
    /// Shows or hides the object of one part of the page.
    static void Show(engine::Component& component, bool shown);
    /// The story page in the state it was left in.
    void showStoryPage();
    /// Fills the chips with the main keywords, or with the questions of `mainKeyword`.
    void showKeywordList();
    /// Types in the main keywords opened since the main list was last shown; true when one was typed in.
    engine::Task<bool> RevealUnlockedKeywordIfNeeded();
    /// The reveal, then, at the first keyword opened in a chapter-1 story, the reasoning note's guide.
    engine::Task<> TryRevealUnlockedKeywordAndShowGoodNoteGuide();
    /// Plays the note's guide once per saved game, with the player's taps let through to its lines.
    engine::Task<> TryShowGoodNoteGuideAfterKeywordUnlock(bool unlockedNewKeyword);
    /// Switches an input map of the input service, when there is one.
    static void EnableActionMap(const std::string& name, bool enabled);
    /// The statement panel of a question not yet asked: the list gives way, the statement types in and rises, then
    /// the answers are offered.
    engine::Task<> showKeywordYesNo();
    /// The answer of a question asked before, again and free.
    engine::Task<> showKeywordResultChecked();
    /// The result panel shown empty, ready for the answer's parts to come in one by one.
    void clearResultPanel();
    /// Puts the remark block at `place`, and the speaker beside it.
    void placeRemarkBlock(glm::vec2 place);
    /// Moves the speaker in to the start of the remark's words, or to the middle when it speaks alone.
    void placeSpeakerBesideRemark();
    engine::Task<> takeAdReward();
    /// The judgement's voice `name`, spoken by the host of the puzzle's side.
    void playVoice(const std::string& name) const;
    /// Sends the first failed judgement's wrong answers of an uncleared built-in story to the statistics.
    void reportWrongAnswers(std::vector<std::string> wrongAnswers) const;
    /// The clear event and the achievement of a first clear.
    void announceFirstClear(bool raiseEvent) const;
    engine::Task<> showHints();
    /// Starts a flow through the input gate.
    void runGated(engine::Task<> (ZuroSceneController::*flow)());
    void showPanel(engine::CanvasGroup& panel, bool shown);
    /// A page in the middle of a move is not hit by taps at all, rather than by buttons that would ignore them.
    static void takeTaps(engine::CanvasGroup& page, bool taken);
    /// Shows a navigation bar, unless the load argument hid the interface.
    void showNavigation(engine::CanvasGroup& navigation);
    /// Slides a bar from `offset` off its place back to it.
    void slideNavigationIn(engine::CanvasGroup& navigation, glm::vec2 offset);
    /// The story's scroll area, hidden while the title is read in.
    engine::GameObject& storyScrollArea() const;
    /// A story too long for its box at the label's smallest size is set at that size and made to scroll.
    void fitStoryText();

    /// Loads the scene that `button` leads to.
    void leaveBy(ZuroExitButton button);

    /// Normal speed again, at once.
    void resetFastForward();

    /// A built-in story's rows, or fails naming the story.
    void prepareBuiltInRun(GlobalDB& db, GlobalData& record, const std::optional<std::string>& id);
    /// The handed puzzle, played against stores that start empty; fails for a puzzle that cannot be won.
    void preparePlayerMadeRun(const UgcDataToPlay& handed, const GlobalData& record);
    /// The story's picture on its page and behind the others, and the truth's picture.
    void loadPictures();
    /// A player-made puzzle's pictures: those handed over, else the narrator's defaults.
    void loadPlayerMadePictures(const UgcDataToPlay& handed);
    /// The night side's colours for the panels, the shade and the title.
    void applyNightLook();

    /// The load argument's options that change the stores and the screen.
    void applyLoadOptions(const ZuroLoadOptions& options);

    /// The object at `path` under the UI root; fails naming the path when it is missing.
    engine::GameObject& element(std::string_view path) const;
    template <class T>
    T& element(std::string_view path) const;

    engine::GameObject* uiRoot = nullptr;
    /// Where the title is read in, below the place it rises to.
    glm::vec2 titleStart{0, 0};
    /// Where the keyword page's headings and list rest; the slide-ins start from there.
    glm::vec2 keywordDescRest{0, 0};
    glm::vec2 keywordAboutRest{0, 0};
    glm::vec2 keywordListRest{0, 0};
    glm::vec2 questionDescRest{0, 0};
    /// Where the result panel's statement, remark block and speaker rest.
    glm::vec2 statementRest{0, 0};
    glm::vec2 remarkBlockRest{0, 0};
    glm::vec2 avatarRest{0, 0};
    glm::vec2 questionListRest{0, 0};
    /// Ends the telling once the whole story has been typed.
    engine::Subscription storyTyped;
    std::vector<engine::Subscription> buttonBindings;
    std::vector<engine::Subscription> questionItemBindings;
};
