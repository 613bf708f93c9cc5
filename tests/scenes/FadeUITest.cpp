/*
 * Drives the full-screen cover through simulated time and checks its loading text, colours, retry
 * button, overlapping fades and scoped guards. The fixture registers one overlay with the shared
 * FadeScreen, so a test can call the overlay directly or go through a guard and observe the same
 * object. Fades are started as tasks and then advanced by RunSeconds, usually by slightly more
 * than their length so that the end has surely been reached.
 */
#include "scenes/FadeUI.h"
#include "scenes/FadeScreen.h"

#include "ui/UITest.h"

#include <optional>

namespace {

// The retry button starts inactive because it shares the box with the text and is shown only while
// a retry is awaited.
constexpr const char* OverlayXml = R"(
<Node name="FadeUI" transform="RectTransform" anchor="stretch">
  <CanvasGroup/>
  <FadeUI fadeImage="Cover" container="Box" info="Box/Info" loadingSkeletonGraphic="Box/Book" retryBtn="Box/Retry"/>
  <Node name="Cover" anchor="stretch"><Image color="#000000"/></Node>
  <Node name="Box"><Node name="Info"><Label/></Node><Node name="Book"><SkeletonGraphic skeleton="Skeletons/书"/></Node>
    <Node name="Retry" size="200,80" active="false"><Image/><Button/></Node></Node>
</Node>)";

class FadeUITest : public UITest {
protected:
    void SetUp() override {
        overlay = Build(OverlayXml).GetComponent<FadeUI>();
        FadeScreen::Shared().SetOverlay(overlay);
    }
    // The shared FadeScreen outlives the test, so it has to let go of the overlay before the base
    // teardown takes the scene down.
    void TearDown() override {
        FadeScreen::Shared().SetOverlay(nullptr);
        UITest::TearDown();
    }

    // Reads whether the overlay is active, not how opaque it is, so a half-finished fade still
    // counts as covering.
    bool Covering() const { return overlay->GetGameObject().ActiveSelf(); }
    float Alpha() const { return overlay->GetComponent<engine::CanvasGroup>()->alpha; }
    bool BoxShown() const { return overlay->container->GetGameObject().ActiveSelf(); }
    engine::Color CoverColor() const { return overlay->fadeImage->color; }

    FadeUI* overlay = nullptr;
};

// The wording changes somewhere above 0.99 and by 0.995, before the load reaches 1. The space
// after the percent sign is part of the expected text.
TEST_F(FadeUITest, ProgressShowsWholePercentUntilTheLoadIsAllButDone) {
    for (auto [progress, text] :
         {std::pair{0.0f, "加载中: 0% "}, {0.5f, "加载中: 50% "}, {0.99f, "加载中: 99% "}, {0.995f, "准备中"}}) {
        overlay->UpdateProgress(progress);
        EXPECT_EQ(overlay->info->text, text) << progress;
    }
}

TEST_F(FadeUITest, CoversInTheGivenColourAndRevealsInTheSameOneHidingTheLoadingBox) {
    const engine::Color red{1, 0, 0, 1};
    overlay->FadeOut(0.5f, red, {}).Forget();
    overlay->ShowLoadingAnimation();
    EXPECT_EQ(overlay->info->text, "准备中");
    RunSeconds(0.6);
    EXPECT_TRUE(Covering());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(BoxShown());
    auto turning = overlay->loadingSkeletonGraphic->State().GetCurrent(0);
    ASSERT_TRUE(turning);
    EXPECT_EQ(turning->Animation().name, "翻书");
    EXPECT_TRUE(turning->loop);

    // Passing no colour keeps the red of the cover. The box must vanish within the call itself,
    // before a frame runs, while the overlay stays active until the half second is over.
    overlay->FadeIn(0.5f, std::nullopt, {}).Forget();
    EXPECT_FALSE(BoxShown());
    RunSeconds(0.25);
    EXPECT_TRUE(Covering());
    EXPECT_GT(Alpha(), 0);
    RunSeconds(0.35);
    EXPECT_FALSE(Covering());
    EXPECT_EQ(CoverColor(), red);
}

TEST_F(FadeUITest, TheRetryButtonStandsInForTheTextUntilItIsClickedAndTheBookTurnsAgain) {
    overlay->FadeOut(0, std::nullopt, {}).Forget();
    RunFrames(1);
    bool done = false;
    // The overlay and the flag are passed as parameters because the lambda is a temporary:
    // captures would be gone when the coroutine resumes, whereas parameters live in its frame.
    [](FadeUI& fade, bool& done) -> engine::Task<> {
        co_await fade.ShowRetryButton();
        done = true;
    }(*overlay, done)
                                        .Forget();
    auto& retry = overlay->retryBtn->GetGameObject();
    EXPECT_TRUE(BoxShown());
    EXPECT_TRUE(retry.ActiveSelf());
    EXPECT_FALSE(overlay->info->GetGameObject().ActiveSelf());
    RunSeconds(1);
    EXPECT_FALSE(done) << "it waits for the player";
    Click(retry);
    RunFrames(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(retry.ActiveSelf());
    EXPECT_TRUE(overlay->info->GetGameObject().ActiveSelf());
    EXPECT_EQ(overlay->info->text, "准备中");
    EXPECT_EQ(overlay->loadingSkeletonGraphic->State().GetCurrent(0)->Animation().name, "翻书");
}

TEST_F(FadeUITest, ACoverThatBeginsDuringARevealKeepsTheScreenCovered) {
    overlay->FadeOut(0, std::nullopt, {}).Forget();
    overlay->FadeIn(0.5f, std::nullopt, {}).Forget();
    RunSeconds(0.2);
    // The cover starts 0.2 seconds into a reveal of 0.5. By the time of the checks both would have
    // ended, so a reveal that still ran to its end and hid the overlay would be caught.
    overlay->FadeOut(0.5f, std::nullopt, {}).Forget();
    RunSeconds(1);
    EXPECT_TRUE(Covering());
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(FadeUITest, TheFadeGuardCoversForTheWorkAndRevealsWithoutBeingWaitedFor) {
    bool covered = false;
    // The guard's scope is the covered stretch: ShowFade resumes the coroutine once the screen is
    // opaque, and destroying the guard at the closing brace starts the reveal. The lambda is a
    // named local, so its captures stay valid while the coroutine is suspended.
    auto work = [&]() -> engine::Task<> {
        auto guard = co_await FadeScreen::Shared().ShowFade();
        covered = Covering() && Alpha() == 1;
    };
    work().Forget();
    RunSeconds(0.55);
    EXPECT_TRUE(covered);
    EXPECT_TRUE(Covering()) << "the reveal has only begun";
    RunSeconds(0.55);
    EXPECT_FALSE(Covering());
    EXPECT_EQ(CoverColor(), FadeScreen::DefaultFadeColor());
}

TEST_F(FadeUITest, TheLoadingGuardCoversInTheCurrentColourWithTheBookTurning) {
    const engine::Color red{1, 0, 0, 1};
    // A zero-length cover and reveal leave red behind as the overlay's current colour, so the
    // black requested later can be told apart from it.
    overlay->FadeOut(0, red, {}).Forget();
    overlay->FadeIn(0, std::nullopt, {}).Forget();
    RunFrames(1);

    bool loaded = false;
    auto load = [&]() -> engine::Task<> {
        auto guard = co_await FadeScreen::Shared().ShowLoading(0.5f, engine::Color::Black());
        loaded = Covering() && BoxShown() && overlay->info->text == "准备中";
    };
    load().Forget();
    RunSeconds(0.55);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(CoverColor(), red) << "the colour asked for is not the overlay's";
    RunSeconds(0.55);
    EXPECT_FALSE(Covering());

    engine::CancellationTokenSource cancel;
    auto cancelled = FadeScreen::Shared().ShowLoading(0.5f, std::nullopt, cancel.Token());
    RunSeconds(0.2);
    // Cancels 0.2 seconds into a cover of 0.5. The task ends as cancelled, yet the overlay and its
    // box stay up, so whoever cancels has to reveal the screen.
    cancel.Cancel();
    RunSeconds(0.4);
    EXPECT_TRUE(cancelled.IsCancelled());
    EXPECT_TRUE(Covering()) << "a cancelled load leaves the cover to its canceller";
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(overlay->loadingSkeletonGraphic->State().GetCurrent(0)->Animation().name, "翻书");
}

} // namespace
