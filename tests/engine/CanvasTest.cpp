/*
 * Tests how a tree of widgets becomes pixels and ray hits: placement by anchors, sort order,
 * groups, masks, images, mesh modifiers, labels, the typewriter and filters. The tests hang
 * widgets under the fixture's root canvas, then either read pixels from a full size drawing, call
 * Collect and ask for bounds or hits, or use the result of Draw to learn whether anything was
 * redrawn. The canvas size and the glyph atlas are shared beyond a single test, so the fixture
 * sets the size anew each time. Positions count from the lower left corner, while bitmap rows
 * count from the top.
 */
#include "EngineTest.h"
#include "GlContext.h"
#include "WidgetHelpers.h"

#include "engine/text/Unicode.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Mask.h"
#include "engine/widgets/TextTypewriter.h"
#include "engine/widgets/UIFilter.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace engine {
namespace {

using testing::AddWidget;

class CanvasTest : public EngineTest {
protected:
    Renderer& renderer = testing::GlContext::Get().renderer;
    CanvasDrawer drawer;
    GameObject& root = GameObject::Create("Canvas");

    // The size is static and one test widens it to 2400, so each test starts by setting it back.
    // With a canvas of 1920 by 1080 and a target of the same size in draw(), one canvas unit is
    // one pixel.
    CanvasTest() {
        RectTransform::SetCanvasSize({1920, 1080});
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
    }

    // Uses a new target on each call, so no pixel of an earlier drawing can be mistaken for this
    // one.
    Bitmap draw() {
        RenderTexture target({1920, 1080});
        drawer.Draw(renderer, {1920, 1080}, &target, true);
        return target.ReadPixels();
    }

    // Turns a height above the bottom into a bitmap row: 200 becomes 1080 - 1 - 200 = 879. The
    // bytes are widened to int so that they compare with plain numbers and print as numbers when a
    // check fails.
    static glm::ivec4 at(const Bitmap& shot, int x, int yFromBottom) {
        return glm::ivec4{glm::make_vec4(shot.At(x, shot.height - 1 - yFromBottom))};
    }
};

TEST_F(CanvasTest, AWorldMatrixIsEveryLocalMatrixComposedFromTheTop) {
    // Rectangles in rectangles, then a plain transform, which a rectangle below hangs on by its origin.
    auto& outer = AddWidget(root, "Outer", *Anchors::FromName("stretch"), {-200, -100});
    auto& inner = AddWidget(outer, "Inner", *Anchors::FromName("topRight"), {300, 200}, {-30, -20});
    // With a rotation here and a scale on the pin below, the order of multiplication matters:
    // matrices combined the wrong way round would not match.
    inner.GetTransform().localRotation = 30;
    auto& pin = GameObject::Create("Pin", inner);
    pin.GetTransform().localPosition = {5, 7};
    pin.GetTransform().localScale = {2, 2};
    auto& leaf = AddWidget(pin, "Leaf", *Anchors::FromName("stretch"), {10, 10}, {3, 4});
    for (GameObject* object : {&root, &outer, &inner, &pin, &leaf}) {
        glm::mat3 composed(1);
        // Walks from the object up to the root, whose parent is null, and puts each parent's
        // matrix on the left. For the leaf this gives root * outer * inner * pin * leaf.
        for (const Transform* each = &object->GetTransform(); each; each = each->Parent())
            composed = each->LocalMatrix() * composed;
        const glm::mat3 world = object->GetTransform().WorldMatrix();
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                EXPECT_NEAR(world[column][row], composed[column][row], 1e-3f) << object->Name();
    }
}

TEST_F(CanvasTest, RectanglesHangOnTheirAnchorsAndFollowTheCanvasSize) {
    auto& corner = AddWidget(root, "Corner", *Anchors::FromName("topRight"), {200, 100}, {-20, -10});
    auto& bar = AddWidget(root, "Bar", *Anchors::FromName("stretchBottom"), {-40, 60});
    auto& rect = dynamic_cast<RectTransform&>(corner.GetTransform());
    // Puts the top right corner of the rectangle on the anchored point: 1920 - 20 = 1900 and 1080
    // - 10 = 1070, so its lower left is (1700, 970). The bar keeps its centre pivot, which is why
    // it reaches from -30 to 30 across the bottom edge.
    rect.pivot = {1, 1};
    drawer.Collect(renderer);
    EXPECT_EQ(rect.WorldBounds(), (Rect{{1700, 970}, {1900, 1070}}));
    EXPECT_EQ(dynamic_cast<RectTransform&>(bar.GetTransform()).WorldBounds(), (Rect{{20, -30}, {1900, 30}}));

    RectTransform::SetCanvasSize({2400, 1080});
    drawer.Collect(renderer);
    EXPECT_EQ(rect.WorldBounds(), (Rect{{2180, 970}, {2380, 1070}})) << "stays on the right edge of a wider window";
    // The width follows the canvas, 2400 - 40 = 2360, while the height stays 60.
    EXPECT_EQ(dynamic_cast<RectTransform&>(bar.GetTransform()).Size(), (glm::vec2{2360, 60}));

    auto& child = AddWidget(corner, "Child", *Anchors::FromName("stretch"), {-20, -20});
    // The size stays 180 by 80, as it is measured before the turn. The world bounds are measured
    // after it, so their width is the old height, 80.
    dynamic_cast<RectTransform&>(child.GetTransform()).localRotation = 90;
    EXPECT_EQ(dynamic_cast<RectTransform&>(child.GetTransform()).Size(), (glm::vec2{180, 80}));
    EXPECT_NEAR(dynamic_cast<RectTransform&>(child.GetTransform()).WorldBounds().Width(), 80, 0.01f) << "turned";
}

TEST_F(CanvasTest, DrawsInSortOrderThroughGroupsAndMasksAndRaysFindTheTopmost) {
    auto& back = AddWidget(root, "Back", *Anchors::FromName("stretch"), {0, 0});
    back.AddComponent<Image>().color = Color{0, 0, 1, 1};
    auto& faded = AddWidget(root, "Faded", *Anchors::FromName("bottomLeft"), {200, 200}, {200, 200});
    faded.AddComponent<CanvasGroup>().alpha = 0.5f;
    faded.AddComponent<Image>().color = Color{1, 0, 0, 1};
    auto& window = AddWidget(root, "Window", *Anchors::FromName("bottomLeft"), {100, 100}, {1000, 200});
    window.AddComponent<Mask>().showMaskGraphic = false;
    window.AddComponent<Image>();
    // The bar spans 800 to 1200 across and 180 to 220 up, much wider than the window, which covers
    // 950 to 1050 and 150 to 250. The points below use this: x = 1100 is in the bar but outside
    // the window, and y = 230 is in the window but above the bar.
    auto& spill = AddWidget(window, "Spill", *Anchors::FromName("center"), {400, 40});
    spill.AddComponent<Image>().color = Color{0, 1, 0, 1};

    auto& overlayObject = GameObject::Create("Overlay");
    overlayObject.AddComponent<RectTransform>();
    overlayObject.AddComponent<Canvas>().sortOrder = 5;
    auto& cover = AddWidget(overlayObject, "Cover", *Anchors::FromName("bottomLeft"), {100, 100}, {1600, 200});
    cover.AddComponent<Image>().color = Color{1, 1, 1, 1};
    // This canvas was created before the overlay, yet its order of 10 against 5 must draw it
    // later. The blue back therefore hides the white cover.
    root.GetComponent<Canvas>()->sortOrder = 10;

    auto shot = draw();
    EXPECT_EQ(at(shot, 200, 200), (glm::ivec4{128, 0, 127, 255})) << "half red over blue";
    EXPECT_EQ(at(shot, 1000, 200), (glm::ivec4{0, 255, 0, 255}));
    EXPECT_EQ(at(shot, 1100, 200), (glm::ivec4{0, 0, 255, 255})) << "the mask cuts the green bar";
    EXPECT_EQ(at(shot, 1000, 230), (glm::ivec4{0, 0, 255, 255})) << "the mask's own graphic is hidden";
    EXPECT_EQ(at(shot, 1600, 200), (glm::ivec4{0, 0, 255, 255})) << "the lower canvas draws first, so it is covered";

    EXPECT_EQ(drawer.Raycast({1000, 200}), spill.GetComponent<Image>());
    EXPECT_EQ(drawer.Raycast({1100, 200}), back.GetComponent<Image>()) << "outside the mask the bar takes no ray";
    EXPECT_EQ(drawer.Raycast({1040, 240}), window.GetComponent<Image>()) << "a hidden mask graphic still takes rays";
    faded.GetComponent<CanvasGroup>()->blocksRaycasts = false;
    // The group changed after the drawing, so the widgets are collected again before the next ray
    // is cast.
    drawer.Collect(renderer);
    EXPECT_EQ(drawer.Raycast({200, 200}), back.GetComponent<Image>());
    EXPECT_FALSE(CanvasGroup::EffectOn(faded).blocksRaycasts);
}

TEST_F(CanvasTest, GraphicMasksCutToTheirPictureNestAndStopPressesOutsideTheShape) {
    Bitmap disc(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            auto* p = disc.At(x, y);
            p[0] = p[1] = p[2] = 255;
            // Measured from pixel centres, hence the added half. Alpha is either 0 or 255, and
            // nearest filtering keeps it so when the disc is enlarged to 400 units.
            p[3] = std::hypot(x + 0.5f - 32, y + 0.5f - 32) < 32 ? 255 : 0;
        }
    AddWidget(root, "Back", *Anchors::FromName("stretch"), {0, 0}).AddComponent<Image>().color = Color{0, 0, 1, 1};
    // A disc of radius 200 around (600, 500), a red photo under it, and inside both a green field cut again by a
    // square turned into a diamond reaching 254 from the centre.
    auto& round = AddWidget(root, "Round", *Anchors::FromName("bottomLeft"), {400, 400}, {600, 500});
    auto& roundImage = round.AddComponent<Image>();
    roundImage.SetSprite(std::make_shared<Sprite>(Sprite::Whole(Texture::FromImage(disc, TextureFilter::Nearest))));
    // The graphics that serve as masks take no rays in this test, so each hit names one of the
    // coloured pictures.
    roundImage.raycastTarget = false;
    auto& roundMask = round.AddComponent<Mask>();
    roundMask.shape = MaskShape::Graphic;
    roundMask.showMaskGraphic = false;
    auto& photo = AddWidget(round, "Photo", *Anchors::FromName("stretch"), {0, 0}).AddComponent<Image>();
    photo.color = Color{1, 0, 0, 1};
    auto& diamond = AddWidget(round, "Diamond", *Anchors::FromName("center"), {360, 360});
    dynamic_cast<RectTransform&>(diamond.GetTransform()).localRotation = 45;
    diamond.AddComponent<Image>().raycastTarget = false;
    auto& diamondMask = diamond.AddComponent<Mask>();
    diamondMask.shape = MaskShape::Graphic;
    diamondMask.showMaskGraphic = false;
    // 360 + 600 = 960 units on a side and turned with its parent, so the field spills far past
    // both masks and its visible outline comes from them alone.
    auto& field = AddWidget(diamond, "Field", *Anchors::FromName("stretch"), {600, 600}).AddComponent<Image>();
    field.color = Color{0, 1, 0, 1};
    // A later mask over the same place finds the stencil clean again.
    auto& after = AddWidget(root, "After", *Anchors::FromName("bottomLeft"), {100, 100}, {600, 500});
    // This image has no sprite, so its graphic shape is the full square from 550 to 650 across.
    after.AddComponent<Image>().raycastTarget = false;
    after.AddComponent<Mask>().shape = MaskShape::Graphic;
    auto& yellow = AddWidget(after, "Yellow", *Anchors::FromName("stretch"), {0, 0}).AddComponent<Image>();
    yellow.color = Color{1, 1, 0, 1};

    auto shot = draw();
    const glm::ivec4 blue{0, 0, 255, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
    EXPECT_EQ(at(shot, 440, 340), blue) << "the photo's corner lies outside the disc";
    // The point is 130 right of and 130 above the centre. Its distance is about 184, inside the
    // disc's 200, but 130 + 130 = 260 lies beyond the diamond's reach of about 254.
    EXPECT_EQ(at(shot, 730, 630), red) << "inside the disc, outside the diamond";
    EXPECT_EQ(at(shot, 700, 500), green);
    // Here the offset is 230 along one axis: within 254, so inside the diamond, but past the
    // disc's radius of 200. A nested mask must keep the cut of the one around it.
    EXPECT_EQ(at(shot, 830, 500), blue) << "inside the diamond but outside the disc";
    EXPECT_EQ(at(shot, 600, 500), (glm::ivec4{255, 255, 0, 255}));
    EXPECT_EQ(at(shot, 660, 500), green) << "the last mask reaches no further than its square";

    // The result of Raycast is used without a null check. That holds because Back covers the whole
    // canvas and takes rays, so each of these points hits something.
    for (auto [point, hit] : {std::pair{glm::vec2{440, 340}, "Back"},
                              {{730, 630}, "Photo"},
                              {{700, 500}, "Field"},
                              {{830, 500}, "Back"},
                              {{600, 500}, "Yellow"}})
        EXPECT_EQ(drawer.Raycast(point)->GetGameObject().Name(), hit) << point.x << "," << point.y;
}

TEST_F(CanvasTest, ImagesTakeTheirNativeSizeAndRawImagesShowPartOfATexture) {
    Bitmap halves(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) {
            auto* p = halves.At(x, y);
            p[0] = x < 2 ? 255 : 0, p[1] = 0, p[2] = x < 2 ? 0 : 255, p[3] = 255;
        }
    auto texture = Texture::FromImage(halves, TextureFilter::Nearest);
    auto& picture = AddWidget(root, "Picture", *Anchors::FromName("bottomLeft"), {10, 10}, {300, 300});
    auto& image = picture.AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>(Sprite::Whole(texture));
    // Four by two pixels at 50 units each make the native size 200 by 100. It has to be set before
    // SetNativeSize, which does the sum.
    sprite->unitsPerPixel = 50;
    image.SetSprite(sprite);
    image.SetNativeSize();
    EXPECT_EQ(image.Rect().Size(), (glm::vec2{200, 100}));

    auto& raw =
        AddWidget(root, "Raw", *Anchors::FromName("bottomLeft"), {200, 200}, {800, 300}).AddComponent<RawImage>();
    raw.SetTexture(texture);
    // Offset and then size, so the right half fills the rectangle. With the whole texture, x = 710
    // would be red.
    raw.uvRect = {0.5f, 0, 0.5f, 1};
    auto shot = draw();
    EXPECT_EQ(at(shot, 250, 300), (glm::ivec4{255, 0, 0, 255}));
    EXPECT_EQ(at(shot, 350, 300), (glm::ivec4{0, 0, 255, 255}));
    EXPECT_EQ(at(shot, 710, 300), (glm::ivec4{0, 0, 255, 255})) << "only the right half of the texture";
    EXPECT_EQ(at(shot, 890, 300), (glm::ivec4{0, 0, 255, 255}));
}

/// Stores each vertex's place across the rectangle in `uv1` and draws it as red, as effect modifiers do.
class Across : public Component, public IMeshModifier, public IMaterialModifier {
public:
    // Replaces whatever material the graphic would have used. It starts as null, so a test sets it
    // before drawing.
    std::shared_ptr<const Material> shown;

    void ModifyMesh(Quads& quads, const engine::Rect& rect) override {
        // Gives 0 at the rectangle's lower left and 1 at its upper right. The division needs a
        // rectangle with a width and a height.
        for (auto& vertex : quads)
            vertex.uv1 = {(vertex.position - rect.min) / rect.Size(), 0, 0};
    }
    std::shared_ptr<const Material> GetModifiedMaterial(std::shared_ptr<const Material>) override { return shown; }
};

TEST_F(CanvasTest, ModifiersRewriteTheMeshAndTheMaterialOfTheirGraphic) {
    auto& bar = AddWidget(root, "Bar", *Anchors::FromName("bottomLeft"), {1000, 100}, {500, 100});
    bar.AddComponent<Image>();
    auto& across = bar.AddComponent<Across>();
    auto material = std::make_shared<Material>();
    material->shader =
        renderer.Shaders().GetOrAdd("across", "void main() { fragColor = vec4(vUv1.x, 0.0, 0.0, 1.0); }");
    across.shown = material;
    auto shot = draw();
    // The bar spans 0 to 1000, so x = 50 is 0.05 of the way across and 0.05 * 255 is about 13. In
    // the same way 500 gives about 128 and 950 about 242.
    EXPECT_NEAR(at(shot, 50, 100).r, 13, 2);
    EXPECT_NEAR(at(shot, 500, 100).r, 128, 2);
    EXPECT_NEAR(at(shot, 950, 100).r, 242, 2);
    EXPECT_EQ(at(shot, 500, 100).g, 0);

    across.SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(at(draw(), 500, 100), (glm::ivec4{255, 255, 255, 255})) << "a disabled modifier changes nothing";
}

TEST_F(CanvasTest, AFrameThatChangedNothingIsNotDrawnAgain) {
    auto& box = AddWidget(root, "Box", *Anchors::FromName("center"), {100, 100});
    auto& image = box.AddComponent<Image>();
    auto& label = AddWidget(root, "Text", *Anchors::FromName("center"), {400, 100}).AddComponent<Label>();
    label.text = "完美的橱窗";
    RenderTexture target({320, 180});
    EXPECT_TRUE(drawer.Draw(renderer, {320, 180}, &target));
    EXPECT_FALSE(drawer.Draw(renderer, {320, 180}, &target));
    // On this target one unit is a sixth of a pixel, and even so small a move has to count as a
    // change.
    dynamic_cast<RectTransform&>(box.GetTransform()).localPosition.x += 1;
    EXPECT_TRUE(drawer.Draw(renderer, {320, 180}, &target)) << "moved";
    image.color.a = 0.5f;
    EXPECT_TRUE(drawer.Draw(renderer, {320, 180}, &target)) << "faded";
    label.text = "焦面包";
    EXPECT_TRUE(drawer.Draw(renderer, {320, 180}, &target)) << "new text";
    EXPECT_FALSE(drawer.Draw(renderer, {320, 180}, &target));
}

TEST_F(CanvasTest, LabelLaysOutAgainOnlyWhenSomethingChangedAndFindsLinks) {
    auto& object = AddWidget(root, "Text", *Anchors::FromName("bottomLeft"), {600, 200}, {400, 300});
    auto& label = object.AddComponent<Label>();
    int layouts = 0;
    // The signal fires for each fresh layout, so the counter tells a new layout from a kept one.
    auto counting = label.textChanged.Listen([&] { ++layouts; });
    label.text = "看<link=\"OpenWeb\">这里</link>";
    label.Layout();
    label.Layout();
    EXPECT_EQ(layouts, 1);
    label.fontSize = 40;
    label.Layout();
    EXPECT_EQ(layouts, 2);

    // Tags take no place among the characters: 0 is the one before the link, and 1 is the first
    // one inside it. This is a reference into the kept layout, so it is read before the text
    // changes again.
    const auto& second = label.Layout().characters[1].cell;
    // The rectangle's lower left corner is at (100, 200) in the world.
    auto* link = label.LinkAt(second.Center() + glm::vec2{100, 200});
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->id, "OpenWeb");
    EXPECT_EQ(label.LinkAt(label.Layout().characters[0].cell.Center() + glm::vec2{100, 200}), nullptr);

    // Effects move characters in place; the moved vertices are drawn until the next fresh layout.
    auto rest = label.Mesh().characters[0].vertices[0].position;
    for (auto& vertex : label.Mesh().characters[0].vertices)
        vertex.position.y += 12;
    EXPECT_EQ(label.Layout().characters[0].vertices[0].position, (rest + glm::vec2{0, 12}));
    EXPECT_EQ(layouts, 2);
    // Nothing about the text has changed, so a plain Layout would hand back the moved vertices.
    // Forcing the update builds them again at rest.
    label.ForceMeshUpdate();
    EXPECT_EQ(label.Layout().characters[0].vertices[0].position, rest);

    // There is no space at which to break, and the text is too long for one line of 600 units. The
    // preferred width is that of the unbroken text; the preferred height is what wrapping at 600
    // needs, more than the box's 200.
    label.text = std::string(300, 'x');
    EXPECT_TRUE(label.IsOverflowing());
    EXPECT_GT(label.PreferredWidth(), 600);
    EXPECT_GT(label.PreferredHeight(600), 200);
}

TEST_F(CanvasTest, GlyphsAddedAfterTheFirstFrameReachTheCard) {
    auto& label =
        AddWidget(root, "Text", *Anchors::FromName("bottomLeft"), {1600, 200}, {900, 500}).AddComponent<Label>();
    label.style.size = 80;
    // Counts bright pixels between two columns. The rows 480 to 679 are counted from the top and
    // cover the label, which stands between 400 and 600 above the bottom.
    auto inkIn = [](const Bitmap& shot, int fromX, int toX) {
        int ink = 0;
        for (int y = 1080 - 600; y < 1080 - 400; ++y)
            for (int x = fromX; x < toX; ++x)
                ink += shot.At(x, y)[0] > 128;
        return ink;
    };
    label.text = "焦";
    auto first = draw();
    // Starts with the glyph already drawn and adds new ones, which have to join an atlas that was
    // in use for the first drawing.
    label.text = "焦面包师独居，嗯";
    auto second = draw();
    EXPECT_NEAR(inkIn(second, 100, 180), inkIn(first, 100, 180), 20) << "the first glyph is unchanged";
    // Each glyph is 80 units wide, so glyph 2 is sought from 260 to 340. The loop stops before
    // glyph 6, a comma with little ink.
    for (int glyph = 1; glyph < 6; ++glyph)
        EXPECT_GT(inkIn(second, 100 + glyph * 80, 180 + glyph * 80), 200) << "glyph " << glyph << " drawn";
}

TEST_F(CanvasTest, ALabelThatSpansAtlasPagesDrawsEachRunFromItsOwnPage) {
    auto& label = AddWidget(root, "Text", *Anchors::FromName("stretch"), {0, 0}).AddComponent<Label>();
    label.style.size = 100;
    label.verticalAlign = VerticalAlign::Top;
    // Seven lines of distinct characters: more large glyphs than one page holds.
    std::vector<std::string> lines;
    for (int line = 0; line < 7; ++line) {
        std::u32string characters;
        // Steps of 3 make all 126 characters distinct, so no glyph is reused. Eighteen glyphs of
        // 100 units take 1800 of the 1920, so no line should wrap.
        for (int column = 0; column < 18; ++column)
            characters += static_cast<char32_t>(0x4E00 + 3 * (line * 18 + column));
        lines.push_back(EncodeUtf8(characters));
    }
    std::string all;
    std::string onlyLast;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        all += lines[line] + (line + 1 < lines.size() ? "\n" : "");
        // Six bare line breaks stand for the earlier lines, so the last line lands at the same
        // height in both drawings. The top alignment set above is needed for this.
        onlyLast += line + 1 < lines.size() ? "\n" : lines[line];
    }
    label.text = all;
    auto whole = draw();
    // With a single page the comparison below would prove nothing, so the test stops here.
    ASSERT_GT(GlyphAtlas::Shared().PageCount(), 1);
    label.text = onlyLast;
    auto alone = draw();
    // The rows that the last line alone inks, and a little around them.
    int top = 1080, bottom = 0, ink = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x)
            if (alone.At(x, y)[0] > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                ++ink;
            }
    for (int y = std::max(top - 4, 0); y < std::min(bottom + 5, 1080); ++y)
        for (int x = 0; x < 1920; ++x)
            ASSERT_EQ(whole.At(x, y)[0], alone.At(x, y)[0]) << "the last line at " << x << "," << y;
    EXPECT_GT(ink, 18 * 200) << "every glyph of the last line shows";
}

TEST_F(CanvasTest, TypewriterRevealsTheLabelAndReportsEmptyTextsToo) {
    auto& object = AddWidget(root, "Text", *Anchors::FromName("center"), {800, 200});
    auto& label = object.AddComponent<Label>();
    auto& writer = object.AddComponent<TextTypewriter>();
    writer.normalDelay = 0.05f;
    int shown = 0, gone = 0;
    auto onShown = writer.onTextShowed.Listen([&] { ++shown; });
    auto onGone = writer.onTextDisappeared.Listen([&] { ++gone; });
    // An empty text has no character to reveal, yet it must still report once that it was shown,
    // and once that it has gone.
    writer.ShowText("");
    RunFrames(1);
    EXPECT_EQ(shown, 1);
    writer.StartDisappearingText();
    RunFrames(1);
    EXPECT_EQ(gone, 1);

    writer.ShowText("面包师独居");
    EXPECT_EQ(label.maxVisibleCharacters, 0);
    RunFrames(4);
    // After four frames two to four of the five characters are visible, and the count of reports
    // has not moved. When all are out the limit reads -1, not 5.
    EXPECT_GT(label.maxVisibleCharacters, 1);
    EXPECT_LT(label.maxVisibleCharacters, 5);
    EXPECT_EQ(shown, 1);
    RunFrames(20);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(label.maxVisibleCharacters, -1);
}

TEST_F(CanvasTest, FiltersChangeTheirBranchAndAreRedrawnOnlyWhenItChanges) {
    auto& back = AddWidget(root, "Back", *Anchors::FromName("stretch"), {0, 0});
    back.AddComponent<Image>().color = Color::Black();
    auto& box = AddWidget(root, "Box", *Anchors::FromName("bottomLeft"), {200, 200}, {500, 500});
    box.AddComponent<Image>().color = Color{1, 1, 1, 1};
    auto& inner = AddWidget(box, "Inner", *Anchors::FromName("center"), {100, 100});
    inner.AddComponent<Image>().color = Color{0, 0, 1, 1};
    auto& filter = box.AddComponent<UIFilter>();

    filter.filter = FilterKind::Dissolve;
    filter.amount = 0;
    auto whole = draw();
    EXPECT_EQ(at(whole, 420, 420), (glm::ivec4{255, 255, 255, 255}));
    EXPECT_EQ(at(whole, 500, 500), (glm::ivec4{0, 0, 255, 255})) << "children are drawn into the filtered picture";
    filter.amount = 1;
    EXPECT_EQ(at(draw(), 420, 420), (glm::ivec4{0, 0, 0, 255})) << "fully dissolved";

    filter.filter = FilterKind::DropShadow;
    filter.color = Color{1, 0, 0, 1};
    // Heights grow upwards, so the shadow falls to the right and down, over 420 to 620 across and
    // 380 to 580 up. The point (610, 395) lies in it but outside the box, while (390, 605) is
    // outside both.
    filter.offset = {20, -20};
    filter.radius = 2;
    auto shadow = draw();
    EXPECT_GT(at(shadow, 610, 395).r, 200) << "the red shadow below and to the right";
    EXPECT_EQ(at(shadow, 390, 605), (glm::ivec4{0, 0, 0, 255}));
    EXPECT_EQ(at(shadow, 420, 420), (glm::ivec4{255, 255, 255, 255}));

    filter.filter = FilterKind::Blur;
    filter.radius = 8;
    auto blurred = draw();
    EXPECT_EQ(at(blurred, 500, 500), (glm::ivec4{0, 0, 255, 255})) << "well inside one colour nothing changes";
    // This point is on the left edge of the blue square, with white on one side and blue on the
    // other. Red there is a mix of 255 and 0, so wide bounds are enough.
    EXPECT_GT(at(blurred, 450, 500).r, 40) << "across an edge the colours run into each other";
    EXPECT_LT(at(blurred, 450, 500).r, 215);

    RenderTexture target({320, 180});
    // The last draw() already showed this state, so Draw reports nothing new even though it is
    // given another, smaller target.
    EXPECT_FALSE(drawer.Draw(renderer, {320, 180}, &target)) << "the filtered picture is kept";
    // The colour belongs to a child and not to the filter, so the kept picture has to notice
    // changes anywhere in its branch.
    inner.GetComponent<Image>()->color = Color{0, 1, 0, 1};
    EXPECT_TRUE(drawer.Draw(renderer, {320, 180}, &target)) << "a change below the filter shows";
}

} // namespace
} // namespace engine
