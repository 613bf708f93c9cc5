/*
 * Works the popup panels as a player would: confirmations, notifications, error messages, a
 * please-wait dialog and a one-line text prompt. A test loads a panel, starts its task without
 * awaiting it, and lets time run so that the show animation can finish. It then clicks, touches or
 * types and reads the answer from an optional that Keep fills. The sounds list of the base fixture
 * records what was played, which lets the tests check both the order and the number of sounds.
 */
#include "UITest.h"

#include "ui/DialogUtils.h"
#include "ui/ErrDialog.h"
#include "ui/PopupCommonUI.h"
#include "ui/QKCommonInputUI.h"
#include "ui/WaitForAMomentDialog.h"

#include "engine/Log.h"
#include "engine/widgets/Label.h"

#include <optional>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

/// The game's own popup panels, loaded from the built assets and worked as the player works them.
class PopupTest : public UITest {
protected:
    static engine::GameObject& Part(PopupCommonBase& popup, const char* path) {
        return *popup.GetGameObject().Find(path);
    }
    static std::string TextOf(PopupCommonBase& popup, const char* path) {
        // Reads the first Label found from the part downwards, so a path to a button yields its
        // caption.
        return Part(popup, path).GetComponentInChildren<engine::Label>(true)->text;
    }
    static bool Shown(PopupCommonBase& popup, const char* path) { return Part(popup, path).ActiveInHierarchy(); }
    /// Starts a task and keeps its answer once it ends.
    template <class T>
    static engine::Task<> Keep(engine::Task<T> task, std::optional<T>& into) {
        // If the task throws, this assignment never happens and the optional stays as it was. The
        // optional is held by reference, so it must outlive the task.
        into = co_await task;
    }
};

TEST_F(PopupTest, AConfirmationAnswersTheButtonTheyPressAndHidesAfterwards) {
    struct Case {
        const char* press;
        const char* answer;
        const char* sound;
        bool byTouch;
    };
    // No and Cancel share the sound di0 but give different answers, so the sound alone does not
    // tell them apart. One case presses by touch to cover that route as well.
    for (auto [press, answer, sound, byTouch] :
         {Case{"Frame/Yes", "Yes", "di1", false}, Case{"Frame/No", "No", "di0", true},
          Case{"Frame/Cancel", "Cancel", "di0", false}}) {
        auto& popup = Load<PopupCommonUI>("Default/YesNoDialog");
        // Cleared for each case, so the count at the end of the round covers this round's presses
        // alone.
        sounds.clear();
        std::optional<std::string> result;
        Keep(popup.ShowConfirm("要继续吗？", "", "", "", true, false), result).Forget();
        RunSeconds(0.5);
        EXPECT_EQ(sounds, std::vector<std::string>{"点击气泡"});
        EXPECT_FALSE(result) << "answered before anything was pressed";
        byTouch ? Touch(Part(popup, press)) : Click(Part(popup, press));
        // No frame runs between the press and this check, so the answer has to arrive during the
        // press itself, before the popup has finished hiding.
        EXPECT_EQ(result, answer) << press;
        EXPECT_EQ(sounds.back(), sound);
        RunSeconds(0.5);
        EXPECT_FALSE(popup.IsVisible());
        // A second tap on a hidden popup answers nothing more.
        Click(Part(popup, press));
        EXPECT_EQ(std::ranges::count(sounds, sound), 1) << press;
    }
}

// The same popup is shown twice with opposite settings: the first question leaves only Yes, the
// second brings back the title, No and Cancel. Anything left over from the first show would fail
// the second half.
TEST_F(PopupTest, EveryShowSetsTitleButtonsAndTheirTextsAfresh) {
    auto& popup = Load<PopupCommonUI>("Default/YesNoDialog");
    std::optional<std::string> result;
    Keep(popup.ShowConfirm("第一问", "", "", "", false, true), result).Forget();
    RunSeconds(0.5);
    EXPECT_FALSE(Shown(popup, "Frame/Title"));
    EXPECT_FALSE(Shown(popup, "Frame/Cancel"));
    EXPECT_FALSE(Shown(popup, "Frame/No"));
    EXPECT_EQ(TextOf(popup, "Frame/Yes"), "是");
    EXPECT_EQ(TextOf(popup, "Frame/Desc"), "第一问");
    Click(Part(popup, "Frame/Yes"));
    RunSeconds(0.5);

    Keep(popup.ShowConfirm("第二问", "请确认", "好", "算了", true, false), result).Forget();
    RunSeconds(0.5);
    EXPECT_TRUE(Shown(popup, "Frame/Title"));
    EXPECT_EQ(TextOf(popup, "Frame/Title"), "请确认");
    EXPECT_TRUE(Shown(popup, "Frame/Cancel"));
    EXPECT_TRUE(Shown(popup, "Frame/Cancel/Mark"));
    EXPECT_EQ(TextOf(popup, "Frame/Yes"), "好");
    EXPECT_EQ(TextOf(popup, "Frame/No"), "算了");
    Click(Part(popup, "Frame/No"));
    // The optional still held the Yes of the first question, so reading No here proves that the
    // second task delivered its own answer.
    EXPECT_EQ(result, "No");
}

TEST_F(PopupTest, TheFrameGrowsFromHalfSizeWhenShownAndShrinksBackWhenHidden) {
    auto& popup = Load<PopupCommonUI>("Default/YesNoDialog");
    auto& frame = Part(popup, "Frame").GetTransform();
    popup.Show();
    RunFrames(1);
    // After a single frame the growth has begun but cannot be over, so the scale lies from 0.5 up
    // to, but not including, 1.
    EXPECT_LT(frame.localScale.x, 1.0f);
    EXPECT_GE(frame.localScale.x, 0.5f);
    RunSeconds(0.5);
    EXPECT_EQ(frame.localScale, glm::vec2(1, 1));
    EXPECT_FLOAT_EQ(popup.GetComponent<engine::CanvasGroup>()->alpha, 1);
    popup.Hide();
    RunSeconds(0.5);
    EXPECT_EQ(frame.localScale, glm::vec2(0.5f, 0.5f));
    // ActiveSelf is read on the popup's own object: hiding ends by switching that object off, not
    // just by shrinking the frame.
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
}

TEST_F(PopupTest, ANotificationOffersOnlyItsCloseMarkAndEndsWhenClosed) {
    auto& popup = Load<PopupCommonUI>("Default/NotifyDialog");
    // Cancelling is turned off beforehand, so the close mark expected below has to be brought back
    // by ShowNotify itself.
    popup.allowCancel->SetValue(false);
    bool closed = false;
    // The popup and the flag are passed as parameters instead of being captured. The lambda object
    // is a temporary that is gone after this statement, while a coroutine keeps its parameters in
    // its own frame; captures would dangle once it suspends.
    [](PopupCommonUI& popup, bool& closed) -> engine::Task<> {
        co_await popup.ShowNotify("存档已保存", "");
        closed = true;
    }(popup, closed)
                                                  .Forget();
    RunSeconds(0.5);
    EXPECT_FALSE(Shown(popup, "Frame/Yes"));
    EXPECT_FALSE(Shown(popup, "Frame/No"));
    EXPECT_TRUE(Shown(popup, "Frame/Cancel"));
    Click(Part(popup, "Frame/Cancel"));
    RunFrames(1);
    EXPECT_TRUE(closed);
}

TEST_F(PopupTest, TheSubmitKeyPressesTheSelectedButton) {
    auto& popup = Load<PopupCommonUI>("Default/YesNoDialog");
    std::optional<std::string> result;
    Keep(popup.ShowConfirm("要继续吗？", "", "", "", true, false), result).Forget();
    RunSeconds(0.5);
    // No is selected instead of Yes, so the answer shows that Enter goes to the selected button
    // and does not simply confirm.
    engine::EventSystem::Instance().SetSelected(&Part(popup, "Frame/No"));
    Key(engine::Key::Enter);
    EXPECT_EQ(result, "No");
}

// A flow waiting on a panel must not hang when the panel goes away, nor mistake its end for a
// player's choice. The wait has to throw Cancelled, which is the one exception caught here.
TEST_F(PopupTest, AWaitOnAPanelThatIsDestroyedEndsAsCancelledNotAsAnAnswer) {
    auto& popup = Load<PopupCommonUI>("Default/YesNoDialog");
    bool cancelled = false;
    [](QKCustomUI& panel, bool& cancelled) -> engine::Task<> {
        try {
            co_await panel.WaitForInteraction();
        } catch (const engine::Cancelled&) {
            cancelled = true;
        }
    }(popup, cancelled)
                                                  .Forget();
    RunFrames(2);
    // The two frames before this let the wait settle on the panel, and the two after it let the
    // destruction reach the waiting coroutine.
    engine::Destroy(popup.GetGameObject());
    RunFrames(2);
    EXPECT_TRUE(cancelled);
}

TEST_F(PopupTest, TheHelpersAskAndTellThroughTheSharedPanels) {
    // The helper looks for a panel that is already loaded, under the last part of this path, so it
    // has to be loaded before the question is asked.
    Load<PopupCommonUI>("Default/YesNoDialog");
    std::optional<std::string> answer;
    Keep(Utils::ShowConfirmUI("删除这条记录？"), answer).Forget();
    RunSeconds(0.5);
    auto* dialog = UI().GetUI<PopupCommonUI>("YesNoDialog");
    ASSERT_NE(dialog, nullptr);
    Click(Part(*dialog, "Frame/Yes"));
    EXPECT_EQ(answer, "Yes");
    EXPECT_EQ(sounds.front(), "点击气泡");

    Utils::ShowErrDialog("读取失败", "disk full");
    // The second error is raised before any frame has run, so both calls must settle on one dialog
    // even though the first has had no time to appear.
    Utils::ShowErrDialog("又失败了", "disk still full");
    RunSeconds(0.5);
    auto* error = UI().GetUI<ErrDialog>("ErrUI");
    ASSERT_NE(error, nullptr);
    std::vector<novel::CustomPanel*> loaded;
    for (const auto& record : UI().GetManagedUIs())
        loaded.push_back(record.panel);
    EXPECT_EQ(std::ranges::count_if(loaded, [](auto* panel) { return dynamic_cast<ErrDialog*>(panel); }), 1)
        << "both errors share one dialog";
    EXPECT_EQ(std::ranges::count(sounds, "错误1"), 2);
    // The description has to hold the second message directly followed by the details heading, so
    // the later error is the one on display. Both errors still played their sound.
    EXPECT_NE(TextOf(*error, "Frame/Desc").find("又失败了</size></color><br><br>============<br>Details:"),
              std::string::npos);
    EXPECT_TRUE(Shown(*error, "Frame/Yes"));
    EXPECT_FALSE(Shown(*error, "Frame/No"));
    Click(Part(*error, "Frame/Yes"));
    RunSeconds(0.5);
    EXPECT_FALSE(error->IsVisible());
}

TEST_F(PopupTest, WithoutItsPanelAHelperFailsAndAnswersNothingForThePlayer) {
    engine::LogCapture log;
    int failed = 0;
    // The task is taken by value as auto, so one coroutine serves both helpers whatever their
    // result type, and owns the task until it ends. A different exception would not be counted.
    auto expectFailure = [](auto task, int& failed) -> engine::Task<> {
        try {
            co_await task;
        } catch (const MissingDialogError&) {
            ++failed;
        }
    };
    expectFailure(Utils::ShowConfirmUI("删除这条记录？"), failed).Forget();
    expectFailure(Utils::ShowNotifyUI("已保存"), failed).Forget();
    // Checked without running a frame: both helpers must fail during the call itself.
    EXPECT_EQ(failed, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no UI named 'YesNoDialog'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no UI named 'NotifyDialog'"));
    EXPECT_EQ(sounds, (std::vector<std::string>{"点击气泡", "点击气泡"})) << "the sound comes first";
}

/// The please-wait dialog, raced against a flow's own token.
class WaitDialogTest : public PopupTest {
protected:
    // Loaded by the member initialiser, after the base fixture has been constructed, so each test
    // starts with its own dialog and its own unused token.
    WaitForAMomentDialog& dialog = Load<WaitForAMomentDialog>("WaitForAMomentUI");
    engine::CancellationTokenSource source;
    std::optional<std::string> result;
};

// The two delays add up. The frame is due at 3 seconds, and Cancel 10 seconds after the frame, at
// 13. The checks fall at 2.9, 3.1, 12.6 and 13.6 seconds; a Cancel counted from the start would
// already show at 12.6.
TEST_F(WaitDialogTest, AppearsAfterItsDelayOffersCancelLaterAndGoesWhenTheTokenEndsIt) {
    Keep(dialog.ShowUI("正在同步时间", "", true, source.Token(), 3, 10), result).Forget();
    RunSeconds(2.9);
    EXPECT_FALSE(Shown(dialog, "Frame"));
    RunSeconds(0.2);
    EXPECT_TRUE(Shown(dialog, "Frame"));
    EXPECT_FALSE(Shown(dialog, "Frame/Cancel"));
    RunSeconds(9.5);
    EXPECT_FALSE(Shown(dialog, "Frame/Cancel"));
    RunSeconds(1);
    EXPECT_TRUE(Shown(dialog, "Frame/Cancel"));
    source.Cancel();
    RunSeconds(0.5);
    // Cancelling the token is reported as the answer Cancel, not thrown as an exception, so Keep
    // stores it like a pressed button.
    EXPECT_EQ(result, "Cancel");
    EXPECT_FALSE(dialog.IsVisible()) << "the backdrop stays over the screen";
}

// Two flows wait on the same dialog. When the older one is cancelled it gets its answer, but the
// dialog now belongs to the newer one, and it hides only when that one ends too.
TEST_F(WaitDialogTest, ANewerWaitKeepsTheDialogWhenAnOlderOneIsCancelled) {
    engine::CancellationTokenSource newer;
    std::optional<std::string> second;
    Keep(dialog.ShowUI("一", "", false, source.Token(), 0, 0), result).Forget();
    Keep(dialog.ShowUI("二", "", true, newer.Token(), 0, 0), second).Forget();
    source.Cancel();
    RunSeconds(0.5);
    EXPECT_EQ(result, "Cancel");
    EXPECT_TRUE(dialog.IsVisible());
    Click(Part(dialog, "Frame/Cancel"));
    RunSeconds(0.2);
    EXPECT_EQ(second, "Cancel");
    EXPECT_FALSE(dialog.IsVisible());
}

TEST_F(WaitDialogTest, ATimedWaitEndsDoneInRealTimeWhateverTheTimeScale) {
    engine::Time::SetScale(2);
    // At double time scale a wait counted in game time would end after 1 second. It is still open
    // at 1.9 seconds and done by 2.2, so the 2 seconds are real ones.
    Keep(dialog.ShowTimedUI("请稍候", "", false, source.Token(), 2), result).Forget();
    RunSeconds(1.9);
    EXPECT_FALSE(result);
    RunSeconds(0.3);
    EXPECT_EQ(result, "Done");
    // The time scale is global, so it is set back to 1 for the tests that follow.
    engine::Time::SetScale(1);
}

TEST_F(PopupTest, TheLinePromptCommitsOnlyATextBeyondBlanksAndForgetsAnEarlierSetup) {
    auto& prompt = Load<QKCommonInputUI>("Default/QKCommonInputUI");
    auto& commit = *prompt.commitButton;
    prompt.Setup("给汤起个名字", "比如：完美的橱窗", std::nullopt, false);
    prompt.Show();
    RunSeconds(0.5);
    EXPECT_FALSE(commit.interactable) << "an empty line";
    EXPECT_FALSE(Shown(prompt, "Frame/Cancel"));
    EXPECT_EQ(TextOf(prompt, "Frame/Line/Hint"), "比如：完美的橱窗");
    // An ideographic space and an ordinary one: both count as blanks, so the line still cannot be
    // committed. The text is typed without clicking the line first.
    Frame({engine::TextTyped{"\u3000 "}});
    EXPECT_FALSE(commit.interactable) << "blanks only";
    Frame({engine::TextTyped{"汤"}});
    EXPECT_TRUE(commit.interactable);
    Click(commit.GetGameObject());
    EXPECT_EQ(prompt.InteractResult(), "Yes");
    // The blanks matter only for enabling the button; the result keeps them in front of the text,
    // untrimmed.
    EXPECT_EQ(prompt.InputResult(), "\u3000 汤");

    RunSeconds(0.5);
    // Fields left out fall back to the template instead of keeping the first setup's values, and
    // the cancel button returns as well. The prefilled text enables the commit button at once,
    // even before the prompt is shown.
    prompt.Setup(std::nullopt, std::nullopt, "焦面包");
    EXPECT_EQ(TextOf(prompt, "Frame/Title"), "请输入") << "the template's title, not the last one";
    EXPECT_TRUE(commit.interactable);
    prompt.Show();
    RunSeconds(0.5);
    EXPECT_TRUE(Shown(prompt, "Frame/Cancel"));
}

} // namespace
