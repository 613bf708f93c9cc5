#include "SceneQuery.h"

#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

namespace {

struct SpillCase {
    const char* what;
    std::string_view text;
    glm::vec2 size;
    bool wrap = true;
    engine::TextOverflow overflow = engine::TextOverflow::Overflow;
    bool spills = false;
    engine::VerticalAlign vertical = engine::VerticalAlign::Middle;
};

} // namespace

// The tree's overflow list names what a player would see spill: drawn letters past the label's edge, or lines left
// out. A label cut to its letters, whose face's line box is taller than the label, looks right and is not named.
TEST(TreeOverflow, NamesTextDrawnOutsideItsLabelOrLeftOutAndNothingElse) {
    engine::GlyphAtlas atlas{512};
    const float slack = 2 / atlas.Scale();
    engine::TextSettings style;
    style.typeface = engine::Typeface::Label;
    style.fontSize = 28;
    style.align = engine::TextAlign::Center;
    auto layOut = [&](const SpillCase& c) {
        style.wrap = c.wrap;
        style.overflow = c.overflow;
        style.verticalAlign = c.vertical;
        return engine::LayOutText(c.text, style, c.size, nullptr, engine::FontLibrary::Shared(), atlas);
    };

    const SpillCase star{"a card's difficulty mark", "★", {34, 34}};
    const auto mark = layOut(star);
    ASSERT_TRUE(mark.overflows) << "the face's line is taller than the mark's box";
    EXPECT_FALSE(drive::SceneQuery::Spills(mark, star.size, slack));

    constexpr std::string_view story = "这天早上，橱窗里的面包个个金黄完美。街对面的老太太看了一眼，立刻叫了救护车。";
    for (const SpillCase& c : {
             SpillCase{"an author's name", "小满的朋友 Xiaoman", {298, 40}},
             SpillCase{"a story with room", story, {1200, 200}},
             SpillCase{"a line that cannot wrap", story, {300, 60}, false, engine::TextOverflow::Overflow, true},
             SpillCase{"lines past the bottom", story, {300, 80}, true, engine::TextOverflow::Overflow, true},
             // The lines kept lie inside; only the ones left out below tell.
             SpillCase{"lines left out",
                       story,
                       {300, 80},
                       true,
                       engine::TextOverflow::Truncate,
                       true,
                       engine::VerticalAlign::Top},
         })
        EXPECT_EQ(drive::SceneQuery::Spills(layOut(c), c.size, slack), c.spills) << c.what;
}
