/*
 * Opens and closes the detail panel twice, first without a picture and then with one, to check
 * that the growing picture is optional.
 */
#include "scenes/CGDetailUI.h"

#include "ui/UITest.h"

namespace {

TEST_F(UITest, TheDetailPictureGrowsInAndAPanelWithoutOneStillShowsAndCloses) {
    auto& root = Build(R"(
<Node name="Detail" transform="RectTransform" size="1920,1080">
  <CanvasGroup/>
  <CGDetailUI submitBtn="Close"/>
  <Node name="Picture" size="800,450"><Image/></Node>
  <Node name="Close" size="96,96" position="800,450"><Image/><Button/></Node>
</Node>)");
    auto* detail = root.GetComponent<CGDetailUI>();
    detail->ChangeVisibility(true).Forget();
    RunSeconds(0.6);
    EXPECT_TRUE(detail->Visible()) << "no picture to scale, and the panel still shows";
    detail->HideUI().Forget();
    RunSeconds(0.6);
    EXPECT_FALSE(root.ActiveSelf());

    // Hiding left the root inactive, so it has to be switched on again before the second showing.
    root.SetActive(true);
    auto& picture = root.Find("Picture")->GetTransform();
    detail->currentActor = &picture;
    detail->ChangeVisibility(true).Forget();
    RunFrames(1);
    EXPECT_LT(picture.localScale.x, 0.8f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(picture.localScale.x, 1);
    Click(*root.Find("Close"));
    RunSeconds(0.6);
    EXPECT_FALSE(root.ActiveSelf());
    // Closing also drops the picture, so a later showing does not scale the previous one.
    EXPECT_FALSE(detail->currentActor);
}

} // namespace
