/*
 * Builds widgets from panel text and checks the fields they end up with, one drawn pixel, and the
 * errors for values that do not fit. The catalogue, the theme and the loader's cache are shared
 * state, so the fixture points them at a temporary folder and a theme of its own before a test and
 * puts them back after it.
 */
#include "EngineTest.h"
#include "GlContext.h"

#include "engine/Errors.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Theme.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextTypewriter.h"

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

/// A data folder with one picture, a 4 × 4 orange square.
class WidgetFieldsTest : public EngineTest {
protected:
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "vrellin-widget-fields";

    void SetUp() override {
        std::filesystem::create_directories(folder);
        Bitmap square(4, 4);
        // Four bytes a pixel, red, green, blue and alpha, hence the step of 4.
        for (std::size_t i = 0; i < square.pixels.size(); i += 4)
            square.pixels[i] = 242, square.pixels[i + 1] = 178, square.pixels[i + 2] = 76, square.pixels[i + 3] = 255;
        SaveImageFile(square, folder / "Frame.png");
        std::ofstream(folder / "catalogue.json") << R"({"Pictures/Frame": "Frame.png"})";
        Catalogue::Instance().Open(folder);
        Theme::Replace(Theme::Parse(R"(<Theme><Color name="Ink" value="#F6EEDC"/>
            <TextStyle name="Story" font="LXGW WenKai" size="40" color="Ink"/></Theme>)",
                                    "Theme.xml"));
        // Nothing loaded through an earlier catalogue may answer for this one.
        Loader::ClearCache();
    }
    void TearDown() override {
        Loader::ClearCache();
        Theme::Replace(std::nullopt);
        // The catalogue leaves the folder before the folder is deleted.
        Catalogue::Instance().Open(Catalogue::DefaultFolder());
        std::filesystem::remove_all(folder);
    }
};

TEST_F(WidgetFieldsTest, APanelFileSetsEveryKindOfWidgetFieldAndDraws) {
    auto& root = Loader::InstantiateText(R"(<Node name="UIRoot" transform="RectTransform">
  <Canvas sortOrder="3"/>
  <Node name="Frame" transform="RectTransform" anchor="stretchTop" size="-100,300" position="0,-200" pivot="0.5,0.5">
    <CanvasGroup alpha="0.5" blocksRaycasts="false"/>
    <Image sprite="Pictures/Frame" type="sliced" border="1,1,1,1" fillMethod="radial360" raycastTarget="false"/>
    <Node name="Story" transform="RectTransform" anchor="stretch" size="-40,-40">
      <Label style="Story" text="&lt;b&gt;焦面包&lt;/b&gt;" align="center" overflow="truncate" color="Ink"/>
      <TextTypewriter normalDelay="0.05"/>
    </Node>
  </Node>
</Node>)",
                                         "Panels/Story.xml");
    auto& frame = *root.Find("Frame");
    // The cast to a reference throws if the node was not given a RectTransform, which ends the
    // test here.
    auto& rect = dynamic_cast<RectTransform&>(frame.GetTransform());
    EXPECT_EQ(rect.anchors, (Anchors{{0, 1}, {1, 1}}));
    EXPECT_EQ(rect.sizeDelta, (glm::vec2{-100, 300}));
    EXPECT_EQ(rect.localPosition, (glm::vec2{0, -200}));
    // Across, 1920 − 100 leaves 1820, centred from 50 to 1870. Down, the pivot is the middle and
    // lies 200 below the top, at 880, so 300 of height reach from 730 to 1030.
    EXPECT_EQ(rect.WorldBounds(), (Rect{{50, 730}, {1870, 1030}}));

    auto& image = *frame.GetComponent<Image>();
    EXPECT_EQ(image.type, ImageType::Sliced);
    EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
    EXPECT_FALSE(image.raycastTarget);
    EXPECT_EQ(frame.GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(root.GetComponent<Canvas>()->sortOrder, 3);

    auto& label = *root.Find("Frame/Story")->GetComponent<Label>();
    // Size and typeface come from the Story style of the fixture's theme.
    EXPECT_EQ(label.Settings().fontSize, 40);
    EXPECT_EQ(label.Settings().typeface, Typeface::Story);
    EXPECT_EQ(label.align, TextAlign::Center);
    EXPECT_EQ(label.overflow, TextOverflow::Truncate);
    EXPECT_EQ(label.color, *Color::FromHex("#F6EEDC"));
    EXPECT_EQ(root.Find("Frame/Story")->GetComponent<TextTypewriter>()->normalDelay, 0.05f);

    CanvasDrawer drawer;
    auto shot = drawer.Screenshot(testing::GlContext::Get().renderer, {1920, 1080});
    // Canvas heights count from the bottom and bitmap rows from the top, so height 900, inside the
    // frame, is row 180. Half of 242 and of 178 gives 121 and 89.
    const auto* pixel = shot.At(100, 1080 - 900);
    EXPECT_NEAR(pixel[0], 121, 2) << "the orange frame at half alpha";
    EXPECT_NEAR(pixel[1], 89, 2);
}

TEST_F(WidgetFieldsTest, BadWidgetFieldsNameTheFileAndLine) {
    for (auto [xml, message] :
         {std::pair{"<Node transform=\"RectTransform\" anchor=\"middle\"/>", "'middle' is no anchor"},
          {"<Node>\n<Image type=\"nine\"/></Node>", "Panels/Bad.xml:2: 'nine' is not one of"},
          {"<Node>\n<Image sprite=\"Pictures/Missing\"/></Node>", "Panels/Bad.xml:2:"}}) {
        try {
            Loader::InstantiateText(xml, "Panels/Bad.xml");
            ADD_FAILURE() << xml;
        } catch (const AssetError& error) {
            // Searched for anywhere in the text, as the first row does not pin down the file and
            // line.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace engine
