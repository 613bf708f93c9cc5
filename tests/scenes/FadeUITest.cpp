#include "scenes/FadeUI.h"
#include "scenes/FadeScreen.h"

#include "ui/UITest.h"

#include <optional>

namespace {

constexpr const char* OverlayXml = R"(
<Node name="FadeUI" transform="RectTransform" anchor="stretch">
  <CanvasGroup/>
  <FadeUI fadeImage="Cover" container="Box" info="Box/Info" loadingSkeletonGraphic="Box/Book"/>
  <Node name="Cover" anchor="stretch"><Image color="#000000"/></Node>
  <Node name="Box"><Node name="Info"><Label/></Node><Node name="Book"><SkeletonGraphic skeleton="Skeletons/书"/></Node></Node>
</Node>)";

class FadeUITest : public UITest {
protected:
    void SetUp() override {
        overlay = Build(OverlayXml).GetComponent<FadeUI>();
        FadeScreen::Shared().SetOverlay(overlay);
    }
    void TearDown() override {
        FadeScreen::Shared().SetOverlay(nullptr);
        UITest::TearDown();
    }

    bool Covering() const { return overlay->GetGameObject().ActiveSelf(); }
    float Alpha() const { return overlay->GetComponent<engine::CanvasGroup>()->alpha; }
    bool BoxShown() const { return overlay->container->GetGameObject().ActiveSelf(); }
    engine::Color CoverColor() const { return overlay->fadeImage->color; }

    FadeUI* overlay = nullptr;
};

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

    overlay->FadeIn(0.5f, std::nullopt, {}).Forget();
    EXPECT_FALSE(BoxShown());
    RunSeconds(0.25);
    EXPECT_TRUE(Covering());
    EXPECT_GT(Alpha(), 0);
    RunSeconds(0.35);
    EXPECT_FALSE(Covering());
    EXPECT_EQ(CoverColor(), red);
}

TEST_F(FadeUITest, ACoverThatBeginsDuringARevealKeepsTheScreenCovered) {
    overlay->FadeOut(0, std::nullopt, {}).Forget();
    overlay->FadeIn(0.5f, std::nullopt, {}).Forget();
    RunSeconds(0.2);
    overlay->FadeOut(0.5f, std::nullopt, {}).Forget();
    RunSeconds(1);
    EXPECT_TRUE(Covering());
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(FadeUITest, TheFadeGuardCoversForTheWorkAndRevealsWithoutBeingWaitedFor) {
    bool covered = false;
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

} // namespace
