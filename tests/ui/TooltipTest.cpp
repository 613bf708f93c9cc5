/*
 * Works tooltip triggers by mouse and touch and reads the tip's alpha or active flag at chosen
 * moments. A shared panel holds one fading tip and one that is switched on and off; the click-only
 * case adds a root of its own. The waits are picked to fall clearly before or after a fade or a
 * stay ends.
 */
#include "UITest.h"

#include "ui/TooltipTriggers.h"

namespace {

/// A badge with a fading tip, and a mark with a tip object.
class TooltipTest : public UITest {
protected:
    // The base constructor has already set up the services and the event system when this builds.
    // The root has to be declared before the two references below, because members are initialised
    // in order of declaration.
    engine::GameObject& root = Build(R"(<Node name="Panel" transform="RectTransform" anchor="stretch">
  <Node name="Badge" anchor="center" position="-300,0" size="200,200">
    <Image/><CanvasGroupTooltipTrigger targetCanvasGroup="Tip" commentTipLabel="Tip/Text"/>
  </Node>
  <Node name="Tip" anchor="center" position="-300,250" size="400,120"><CanvasGroup/><Node name="Text"><Label/></Node></Node>
  <Node name="Mark" anchor="center" position="300,0" size="200,200"><Image/><SetActiveTooltipTrigger targetTooltip="Note"/></Node>
  <Node name="Note" anchor="center" position="300,250" size="400,120"/>
  <Node name="Away" anchor="bottomLeft" position="50,50" size="10,10"/>
</Node>)");
    engine::CanvasGroup& tip = *root.Find("Tip")->GetComponent<engine::CanvasGroup>();
    engine::GameObject& note = *root.Find("Note");
};

TEST_F(TooltipTest, AMouseHoverFadesTheTipInAndOutAndItNeverTakesInput) {
    Frame({engine::MouseMoved{CenterOf(*root.Find("Badge"))}});
    // Leaves 0.1 s to spare after a 0.3 s fade.
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(tip.alpha, 1);
    EXPECT_FALSE(tip.blocksRaycasts);
    // The click lands on the centre where the pointer already rests, so the hover is not broken.
    Click(*root.Find("Badge"));
    EXPECT_FLOAT_EQ(tip.alpha, 1) << "a click plays no preview in hover mode";
    // Away has no graphic, so the ray finds nothing there and the hover ends.
    Frame({engine::MouseMoved{CenterOf(*root.Find("Away"))}});
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(tip.alpha, 0);
    root.Find("Badge")->GetComponent<CanvasGroupTooltipTrigger>()->SetTooltipText("一枚徽章");
    EXPECT_EQ(root.Find("Tip/Text")->GetComponent<engine::Label>()->text, "一枚徽章");
}

TEST_F(TooltipTest, AClickOnlyTipIgnoresTheHoverAndPreviewsOnAClick) {
    auto& stage = Build(R"(<Node name="Desk" transform="RectTransform" anchor="stretch">
  <Node name="Seal" anchor="center" size="200,200"><Image/><CanvasGroupTooltipTrigger targetCanvasGroup="SealTip" triggerMode="clickOnly"/></Node>
  <Node name="SealTip" anchor="center" position="0,250" size="400,120"><CanvasGroup/></Node>
</Node>)");
    // The seal spans −100 … 100 about the centre, between Badge, which ends at −200, and Mark,
    // which begins at 200, so neither gets its input.
    auto& badge = *stage.Find("Seal");
    auto& seal = *stage.Find("SealTip")->GetComponent<engine::CanvasGroup>();
    Frame({engine::MouseMoved{CenterOf(badge)}});
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(seal.alpha, 0);
    Click(badge);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(seal.alpha, 1);
    EXPECT_FALSE(seal.blocksRaycasts);
}

TEST_F(TooltipTest, ATapShowsTheTipForAWhileThenItGoes) {
    Touch(*root.Find("Badge"));
    RunSeconds(1);
    EXPECT_FLOAT_EQ(tip.alpha, 1);
    // With the second already run this makes 3.3 s, past the 3.1 s that the tip lasts in total.
    RunSeconds(2.3);
    EXPECT_FLOAT_EQ(tip.alpha, 0) << "0.3 in, 2.5 staying, 0.3 out";

    Touch(*root.Find("Mark"));
    EXPECT_TRUE(note.ActiveSelf());
    RunSeconds(2);
    Touch(*root.Find("Mark"));
    // The first tap is now 3.1 s old and the second 1.1 s. A wait restarted by the second tap
    // would still be holding the note.
    RunSeconds(1.1);
    EXPECT_FALSE(note.ActiveSelf()) << "a second tap does not restart the wait";
}

} // namespace
