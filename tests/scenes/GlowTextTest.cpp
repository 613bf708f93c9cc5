/*
 * Checks that setting a paragraph's text with the flash on shows a glowing copy that fades within
 * about two seconds, and that without it nothing glows.
 */
#include "scenes/EncyclopediaItemDescriptionText.h"

#include "ui/UITest.h"

namespace {

TEST_F(UITest, ARevealedParagraphFlashesACopyThatFadesAway) {
    auto& root = Build(R"(
<Node name="Paragraph" transform="RectTransform" size="900,60">
  <EncyclopediaItemDescriptionText tmpDesc="Text" glowText="Glow"/>
  <Node name="Text"><Label/></Node>
  <Node name="Glow" active="false">
    <CanvasGroup/>
    <EncyclopediaItemDescriptionGlowText tmpDesc="Glow/Text" canvasGroup="Glow"/>
    <Node name="Text"><Label/></Node>
  </Node>
</Node>)");
    auto* paragraph = root.GetComponent<EncyclopediaItemDescriptionText>();
    // Without a flash the returned task is complete at once, before a frame has run.
    auto quiet = paragraph->SetText("窗台上有两只碗。", false, engine::Color::White());
    EXPECT_TRUE(quiet.IsDone());
    EXPECT_FALSE(root.Find("Glow")->ActiveSelf());

    auto glowing = paragraph->SetText("一只口朝上，一只倒扣着。", true, engine::Color::White());
    RunFrames(2);
    auto& glow = *root.Find("Glow");
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_EQ(root.Find("Glow/Text")->GetComponent<engine::Label>()->text, "一只口朝上，一只倒扣着。");
    EXPECT_GT(glow.GetComponent<engine::CanvasGroup>()->alpha, 0.9f);
    // Just past two seconds the task must be finished and the copy inactive again, so a caller
    // awaiting SetText waits out the whole flash.
    RunSeconds(2.1);
    EXPECT_TRUE(glowing.IsDone());
    EXPECT_FALSE(glow.ActiveSelf());
}

} // namespace
