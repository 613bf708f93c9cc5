/*
 * Checks the gate that blocks player input while scene flows run, and the tap-to-continue button
 * that such flows can wait on. Execute nests flows and counts their depth, AllowInput opens input
 * again for a wait inside a flow, and ManualBlock holds it for a scope. The gate and the event
 * system are shared instances, so a test has to end its flows or reset the gate. The button tests
 * start a wait, tap or cancel it, and check that its area appears and goes away with it.
 */
#include "UITest.h"

#include "ui/SynchornButton.h"

#include "story/input/QKInputManager.h"

#include "engine/Log.h"
#include "engine/async/CompletionSource.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

/// A flow under the gate that waits for the player on `answer`.
class GateTest : public UITest {
protected:
    // Bound to the shared instance, so the depth and blocks left by one test would carry over to
    // the next.
    SceneInteractionController& gate = SceneInteractionController::Instance();
    static bool InputOpen() { return engine::EventSystem::Instance().Enabled(); }
};

TEST_F(GateTest, NestedFlowsKeepInputBlockedUntilTheLastEnds) {
    engine::TaskCompletionSource<> first, second;
    gate.Execute([&]() -> engine::Task<> { co_await first; }).Forget();
    gate.Execute([&]() -> engine::Task<> { co_await second; }).Forget();
    // Both flows started inside their Execute calls and now hang on their sources, so the depth is
    // 2 before any frame has run. The flow started first also ends first, which shows that the
    // levels need not close in reverse order.
    EXPECT_EQ(gate.ExecutionDepth(), 2);
    EXPECT_FALSE(InputOpen());
    first.SetResult();
    RunFrames(1);
    EXPECT_FALSE(InputOpen());
    second.SetResult();
    RunFrames(1);
    EXPECT_TRUE(InputOpen());
    EXPECT_EQ(gate.CurrentState(), SceneInteractionController::State::Idle);
}

TEST_F(GateTest, AFailingFlowIsLoggedAndNeverLeavesInputBlocked) {
    engine::LogCapture log;
    bool ended = false;
    [](SceneInteractionController& gate, bool& ended) -> engine::Task<> {
        co_await gate.Execute([]() -> engine::Task<> {
            throw std::runtime_error("存档损坏");
            // Never reached, but needed: a co_return makes the lambda a coroutine, so the
            // exception travels through its task instead of leaving the call directly.
            co_return;
        });
        ended = true;
    }(gate, ended)
                                                             .Forget();
    // The flow awaiting Execute carries on after the failure, so the gate logs the exception and
    // does not pass it to its caller.
    EXPECT_TRUE(ended);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SceneInteractionController] 执行异常: 存档损坏"));
    EXPECT_EQ(gate.ExecutionDepth(), 0);
    EXPECT_TRUE(InputOpen());
}

TEST_F(GateTest, AllowInputOpensOnlyTheOutermostLevelAndClosesAgainHoweverTheWaitEnds) {
    engine::TaskCompletionSource<std::string> answer;
    bool openDuringWait = false;
    std::string heard;
    gate.Execute([&]() -> engine::Task<> {
            heard = co_await gate.AllowInput<std::string>([&]() -> engine::Task<std::string> {
                // Noted inside the wait because input is open only for its duration; the check
                // that follows AllowInput in the flow already finds it closed again.
                openDuringWait = InputOpen();
                co_return co_await answer;
            });
            EXPECT_FALSE(InputOpen());
        })
        .Forget();
    EXPECT_TRUE(openDuringWait);
    answer.SetResult("Yes");
    RunFrames(1);
    EXPECT_EQ(heard, "Yes");
    EXPECT_TRUE(InputOpen());

    // Inside two flows the wait keeps input blocked, and a failing wait still closes its level again.
    engine::LogCapture log;
    // The flag is still true from the first half, so finding it false afterwards proves that the
    // inner wait ran and saw input blocked at depth 2.
    gate.Execute([&]() -> engine::Task<> {
            co_await gate.Execute([&]() -> engine::Task<> {
                co_await gate.AllowInput([&]() -> engine::Task<> {
                    openDuringWait = InputOpen();
                    throw std::runtime_error("网络断开");
                    co_return;
                });
            });
            // The inner Execute has swallowed the failure and given up its level, so the outer
            // flow goes on at depth 1 with just itself left.
            EXPECT_EQ(gate.ExecutionDepth(), 1);
        })
        .Forget();
    EXPECT_FALSE(openDuringWait);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "网络断开"));
    EXPECT_EQ(gate.ExecutionDepth(), 0);
    EXPECT_TRUE(InputOpen());
}

TEST_F(GateTest, AManualBlockHoldsUntilItsScopeEndsAndForceResetDropsEverything) {
    {
        // The block lives as long as this object. The braces end its life, and the check after
        // them finds input open again.
        auto block = gate.ManualBlock();
        EXPECT_FALSE(InputOpen());
    }
    EXPECT_TRUE(InputOpen());
    engine::TaskCompletionSource<> never;
    gate.Execute([&]() -> engine::Task<> { co_await never; }).Forget();
    // The flow is still waiting on a source that nobody completes. The reset does not wait for it:
    // it drops the depth to 0 and opens input at once.
    gate.ForceReset();
    EXPECT_TRUE(InputOpen());
    EXPECT_EQ(gate.ExecutionDepth(), 0);
}

// Blocks are kept by reason, and input opens only when none is left. The test first removes a
// blocker while the named block remains, then removes the named block while a gate flow is
// running.
TEST_F(GateTest, TheGateAndAnotherBlockEachHoldInputForTheirOwnReason) {
    auto& events = engine::EventSystem::Instance();
    events.Block("IgnoreInput");
    {
        InputBlocker blocker;
    }
    EXPECT_FALSE(InputOpen()) << "a blocker that comes and goes leaves the other block alone";

    engine::TaskCompletionSource<> answered;
    gate.Execute([&]() -> engine::Task<> { co_await answered; }).Forget();
    events.Unblock("IgnoreInput");
    EXPECT_FALSE(InputOpen()) << "the gate's block lasts its whole flow";
    answered.SetResult();
    // No frame has run since SetResult, so completing the source resumes the flow, ends it and
    // releases the gate's block within that call.
    EXPECT_TRUE(InputOpen());
}

/// A tap-to-continue area.
class SynchornButtonTest : public UITest {
protected:
    SynchornButtonTest() {
        // The area starts inactive, so seeing it active later is the work of the wait. It has its
        // own Area child, because the button path is looked up from the root of the markup.
        area = &Build(R"(<Node name="Continue" transform="RectTransform" anchor="stretch" active="false">
  <SynchornButton button="Area"/>
  <Node name="Area" anchor="stretch" size="0,0"><Image color="#00000001"/><Button/></Node>
</Node>)")
                    .template GetComponent<SynchornButton>()
                    ->GetGameObject();
    }
    /// Notes in `clicked` when the wait on `waiting` ends.
    template <class Waiting>
    static engine::Task<> Await(Waiting& waiting, bool& clicked) {
        // A template, so the same helper can wait on the bare button or on the panel interface.
        // The empty token means that nothing cancels the wait from outside.
        co_await waiting.WaitForClick({});
        clicked = true;
    }
    engine::GameObject* area = nullptr;
};

TEST_F(SynchornButtonTest, AWaitShowsTheAreaAndEndsWithTheNextTap) {
    auto& button = *area->GetComponent<SynchornButton>();
    bool clicked = false;
    Await(button, clicked).Forget();
    RunFrames(1);
    EXPECT_TRUE(area->ActiveSelf());
    Touch(*area->Find("Area"));
    RunFrames(1);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(area->ActiveSelf());
}

// A wait can end without a tap in two ways: its token is cancelled, or its object is destroyed.
// Both must surface as Cancelled, so the counter goes from 1 to 2.
TEST_F(SynchornButtonTest, ACancelledOrOrphanedWaitEndsAsCancelled) {
    auto& button = *area->GetComponent<SynchornButton>();
    engine::CancellationTokenSource source;
    int cancelled = 0;
    auto wait = [](SynchornButton& button, engine::CancellationToken token, int& cancelled) -> engine::Task<> {
        try {
            co_await button.WaitForClick(token);
        } catch (const engine::Cancelled&) {
            ++cancelled;
        }
    };
    wait(button, source.Token(), cancelled).Forget();
    source.Cancel();
    RunFrames(1);
    EXPECT_EQ(cancelled, 1);
    // Cancelling the token does not hide the area, unlike a tap, so the second wait starts with it
    // already showing.
    EXPECT_TRUE(area->ActiveSelf());
    wait(button, {}, cancelled).Forget();
    engine::Destroy(*area);
    RunFrames(2);
    EXPECT_EQ(cancelled, 2);
}

TEST_F(SynchornButtonTest, ReleasingTheSubmitInputTapsAWaitingArea) {
    novel::ServiceContainer withInput;
    withInput.Add<QKInputManager>(0);
    withInput.CreateAll();
    withInput.InitializeAll().Forget();
    withInput.Get<QKInputManager>().SetProcessInput(true);
    // The input manager lives in a container local to this test, which has to be the current one
    // before the wait begins.
    novel::ServiceContainer::SetCurrent(&withInput);
    auto& button = *area->GetComponent<SynchornButton>();
    bool clicked = false;
    Await(button, clicked).Forget();
    Frame({engine::KeyChanged{engine::Key::Enter, true}});
    EXPECT_FALSE(clicked) << "the press alone does not tap it";
    // The tap comes with the release, so holding Enter down from an earlier screen does not by
    // itself continue.
    Frame({engine::KeyChanged{engine::Key::Enter, false}});
    RunFrames(1);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(area->ActiveSelf());
    // The local container is destroyed when the test returns, so the fixture's container is made
    // current again while both still exist.
    novel::ServiceContainer::SetCurrent(&services);
    // The input state is shared by all tests; replacing it with a new one drops the key events fed
    // in here.
    engine::Input::Instance() = engine::Input();
}

TEST_F(SynchornButtonTest, APanelAroundTheButtonShowsOnlyForTheWait) {
    auto& panel = Build(R"(<Node name="Tap" transform="RectTransform" anchor="stretch" active="false">
  <CanvasGroup/><SyncButtonUI button="Continue"/>
  <Node name="Continue" anchor="stretch" size="0,0">
    <SynchornButton button="Continue/Area"/>
    <Node name="Area" anchor="stretch" size="0,0"><Image color="#00000001"/><Button/></Node>
  </Node>
</Node>)");
    // Held as the interface, so Await is instantiated for it and the call goes the way a flow that
    // knows only the interface would take.
    ISyncButtonUI& ui = *panel.GetComponent<SyncButtonUI>();
    bool clicked = false;
    Await(ui, clicked).Forget();
    RunFrames(1);
    EXPECT_TRUE(panel.ActiveSelf());
    Touch(*panel.Find("Continue/Area"));
    RunFrames(1);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(panel.ActiveSelf());
}

} // namespace
