/*
 * Renders skeletons written as text through the drawer and compares the texture and the raw image
 * that shows it with numbers worked out from the skeleton's bounds. Stage builds the scene, sets
 * the parsed skeleton and runs two frames, so the tests receive a drawer that has already prepared
 * its output. The shaders borrow the shared GL renderer for the length of a test.
 */
#include "ui/UIShaders.h"
#include "ui/UISkeletalDrawer.h"

#include "engine/EngineTest.h"
#include "engine/GlContext.h"
#include "engine/assets/Loader.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

class SkeletalDrawerTest : public EngineTest {
protected:
    SkeletalDrawerTest() { UIShaders::Use(&engine::testing::GlContext::Get().renderer); }
    void TearDown() override {
        // The base tears down first, while the shaders still have their renderer.
        EngineTest::TearDown();
        UIShaders::Use(nullptr);
    }

    /// A skeleton over x −100 … 100 and y 0 … 300, shown by a drawer in a raw image beside it.
    UISkeletalDrawer& Stage(std::string_view skeleton) {
        // The skeleton sits at 30,−40 and the image starts elsewhere at 10 × 10, so matching
        // positions and sizes later can only come from the drawer's work.
        auto& root = engine::Loader::InstantiateText(
            R"(<Node name="Stage" transform="RectTransform" anchor="center" size="800,800">
  <Node name="Skeleton" anchor="center" size="0,0" position="30,-40"><SkeletonGraphic/></Node>
  <Node name="Shown" anchor="center" size="10,10"><RawImage/></Node>
  <UISkeletalDrawer skeletonGraphic="Skeleton" outputTargetImg="Shown"/>
</Node>)",
            "test.xml");
        root.Find("Skeleton")
            ->GetComponent<engine::SkeletonGraphic>()
            ->SetSkeletonData(
                std::make_shared<const engine::SkeletonData>(engine::ParseSkeleton(skeleton, "test.skel")));
        // The data is set before the first of these frames, so the drawer does not meet a graphic
        // without a skeleton in them.
        RunFrames(2);
        return *root.GetComponent<UISkeletalDrawer>();
    }
};

// The 200 × 300 region is centred on a bone at y 150, which gives the bounds x −100 … 100 and y 0
// … 300. The animation carries it 400 to the right within a second.
constexpr std::string_view tall = "bone root\nbone body parent=root y=150\nslot body bone=body attachment=body\n"
                                  "region body body picture=UI/Kit/panel_night width=200 height=300\n"
                                  "animation 走 duration=1\ntranslate body 0:0,0 1:400,0\n";

TEST_F(SkeletalDrawerTest, DrawsTheFirstPoseWithItsMarginIntoATextureThatTheImageShowsInItsPlace) {
    auto& drawer = Stage(tall);
    auto& skeleton = *drawer.skeletonGraphic;
    EXPECT_TRUE(skeleton.offscreen) << "the skeleton is seen only through the picture";

    auto& output = dynamic_cast<engine::RectTransform&>(drawer.outputTargetImg->GetTransform());
    EXPECT_NEAR(output.Size().x, 240, 1e-3);
    EXPECT_NEAR(output.Size().y, 360, 1e-3);
    EXPECT_NEAR(output.pivot.x, 0.5f, 1e-4);
    // The picture spans y −30 … 330, so the origin lies 30 of 360 above its lower edge: 0.5 −
    // 150/360 ≈ 0.083.
    EXPECT_NEAR(output.pivot.y, 0.5f - 150.f / 360.f, 1e-4) << "the skeleton's origin stays on the pivot";
    EXPECT_NEAR(output.Position().x, skeleton.GetTransform().Position().x, 1e-3);
    EXPECT_NEAR(output.Position().y, skeleton.GetTransform().Position().y, 1e-3);

    ASSERT_TRUE(drawer.Texture());
    EXPECT_EQ(drawer.Texture()->Size(), glm::ivec2(240, 360));
    EXPECT_EQ(drawer.outputTargetImg->CurrentTexture(), drawer.Texture()->Color());
    auto pixels = drawer.Texture()->ReadPixels();
    // Index 3 is alpha. The margin is 20 pixels at the sides and 30 above and below, so (5, 5)
    // lies outside the body.
    EXPECT_GT(pixels.At(120, 180)[3], 200) << "the body fills the middle";
    EXPECT_EQ(pixels.At(5, 5)[3], 0) << "the margin stays clear";

    // The bounds are the first pose's: a body that walks off them leaves the texture as it was sized.
    skeleton.State().SetAnimation(0, "走", false);
    // Well past the end of the one-second walk the body covers x 300 … 500, while the view still
    // ends at 120, so the middle pixel is empty.
    RunFrames(90);
    EXPECT_EQ(drawer.Texture()->Size(), glm::ivec2(240, 360));
    EXPECT_EQ(drawer.Texture()->ReadPixels().At(120, 180)[3], 0);
}

TEST_F(SkeletalDrawerTest, ASkeletonThatShowsNothingGetsASmallSquareAndNoTexture) {
    // The slot has no attachment, so there are no bounds to size a texture from.
    auto& drawer = Stage("bone root\nslot body bone=root\n");
    auto& output = dynamic_cast<engine::RectTransform&>(drawer.outputTargetImg->GetTransform());
    EXPECT_EQ(output.Size(), glm::vec2(50, 50));
    EXPECT_EQ(output.pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(drawer.Texture(), nullptr);
}

TEST_F(SkeletalDrawerTest, ARectKeepsATextureOfItsSizeRoundedUp) {
    auto& drawer = Stage(tall);
    // The width 10.2 becomes 11, and the height 0 becomes 1 instead of leaving an empty texture.
    drawer.PrepareRenderTextureFromRect({{0, 0}, {10.2f, 0}});
    ASSERT_TRUE(drawer.Texture());
    EXPECT_EQ(drawer.Texture()->Size(), glm::ivec2(11, 1));
}

} // namespace
