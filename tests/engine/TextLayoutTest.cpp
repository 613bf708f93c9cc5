/*
 * Checks the text code from the bottom up: decoding and trimming of Unicode, finding and reading
 * fonts, the glyph atlas, the markup parser, and the layout that joins them. The layout tests
 * share a fixture whose `style` they change between calls, so each layout reflects the settings at
 * the time of its call. Many expectations compare two layouts that differ in one setting instead
 * of fixing exact positions, which would depend on the fonts' metrics.
 */
#include "GlContext.h"

#include "engine/io/Settings.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Each test gets an atlas of its own, so its page count and releases do not touch text laid
    // out elsewhere.
    GlyphAtlas atlas{512};
    TextSettings style;

    TextLayout layOut(std::string_view text, glm::vec2 size, const SpriteSheet* sprites = nullptr) {
        return LayOutText(text, style, size, sprites, FontLibrary::Shared(), atlas);
    }

    // A line holds no text, only a range of the layout's characters, so its text is gathered from
    // there.
    static std::u32string lineText(const TextLayout& layout, const LaidOutLine& line) {
        std::u32string text;
        for (std::size_t i = line.first; i < line.first + line.count; ++i)
            text.push_back(layout.characters[i].code);
        return text;
    }
};

TEST(Unicode, TrimsEveryKindOfWhiteSpaceAndCountsUtf16Units) {
    // Covers the ideographic, no-break and em spaces besides the ASCII ones. A space inside the
    // text stays, and text of nothing but spaces becomes empty.
    for (auto [raw, trimmed] : {std::pair{"\u3000 焦面包\t\n", "焦面包"},
                                {"\u00a0a b\u2003", "a b"},
                                {"\u3000\u3000", ""},
                                {"", ""},
                                {"完美！", "完美！"}})
        EXPECT_EQ(TrimUnicode(raw), trimmed) << raw;
    // Two units for the two characters of the basic plane, and two more for the emoji, which needs
    // a surrogate pair.
    EXPECT_EQ(Utf16Length("a面😀"), 4u);
    // 0xFF can never occur in UTF-8, and 0xC3 opens a sequence that the end of the text cuts off.
    // Each becomes one replacement character.
    EXPECT_EQ(DecodeUtf8("a\xff\xc3"), U"a\uFFFD\uFFFD") << "broken bytes never throw";
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("焦面包 bread")), "焦面包 bread");
}

TEST(FontLibrary, FindsTheGameFacesByFileNameAndSaysWhatIsMissing) {
    auto& fonts = FontLibrary::Shared();
    EXPECT_EQ(fonts.Chain(Typeface::Story, false).front()->FamilyName(), "LXGW WenKai");
    EXPECT_TRUE(fonts.Chain(Typeface::Story, true).front()->IsBold());
    EXPECT_EQ(fonts.Chain(Typeface::Label, false).front()->FamilyName(), "Noto Sans CJK SC")
        << "the collection's Simplified Chinese face";
    EXPECT_EQ(fonts.Chain(Typeface::Label, false).size(), 3u) << "own face, the other face, the Latin fallback";

    // The value is JSON, so the quotes inside the raw string are part of it.
    Settings::Instance().Set("fonts.folders", R"("/nonexistent-font-folder")");
    EXPECT_EQ(FontSearchList::FromSettings().folders.front(), "/nonexistent-font-folder") << "the setting comes first";
    Settings::Instance().LoadText("{}");
    FontLibrary nowhere(FontSearchList{{"/nonexistent-font-folder"}});
    try {
        nowhere.Chain(Typeface::Story, false);
        ADD_FAILURE() << "found fonts in an empty search list";
    } catch (const FontError& error) {
        // The message has to tell the user which font to install, so its text is checked and not
        // just its type.
        EXPECT_NE(std::string(error.what()).find("fonts-lxgw-wenkai"), std::string::npos) << error.what();
    }
}

// A collection of Chinese faces runs to tens of megabytes: a face reads what it needs of its file, and keeps none of
// it mapped, so the glyphs it has drawn cost the game no resident pages of the file.
TEST(Font, ShapesAndDrawsWithoutMappingItsFileAndRefusesWhatIsNoFont) {
    const auto file = FontLibrary::Shared().Find("NotoSansCJK-Regular.ttc");
    ASSERT_TRUE(file);
    {
        const Font font(*file, "CJK SC");
        EXPECT_EQ(font.FamilyName(), "Noto Sans CJK SC");
        // Advances are in ems, independent of the size that Render is given later.
        const auto glyphs = font.Shape(U"汤a");
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_NE(glyphs[0].glyph, 0u);
        EXPECT_FLOAT_EQ(glyphs[0].advance, 1.0f) << "a Chinese character is a full em wide";
        EXPECT_GT(glyphs[1].advance, 0.3f);
        EXPECT_LT(glyphs[1].advance, 0.8f);
        const auto bitmap = font.Render(glyphs[0].glyph, 48, false);
        EXPECT_GT(bitmap.width, 20);
        EXPECT_GT(std::ranges::count_if(bitmap.coverage, [](unsigned char c) { return c > 128; }), 50);
        // Linux lists the files mapped into the process here. It is read while the font is alive
        // and after it has shaped and drawn, when a mapping would show.
        std::ifstream maps("/proc/self/maps");
        const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
        EXPECT_EQ(mapped.find(file->filename().string()), std::string::npos) << "the font file is mapped";
    }
    const auto notFont = std::filesystem::temp_directory_path() / "vrellin-not-a-font.ttf";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // font tries to read it.
    std::ofstream(notFont) << "not a font";
    EXPECT_THROW(Font{notFont}, FontError);
    EXPECT_THROW(Font{notFont.parent_path() / "vrellin-no-such-font.ttf"}, FontError);
    std::filesystem::remove(notFont);
}

TEST_F(TextLayoutTest, GlyphPagesHoldEachGlyphWithABlankRingAndDrawItAgainAfterARelease) {
    const Font& face = *FontLibrary::Shared().Chain(Typeface::Story, false).front();
    const unsigned soup = face.Shape(U"汤").front().glyph;
    // The face's own drawing is the reference that the atlas page is compared with, pixel by
    // pixel.
    const GlyphBitmap drawn = face.Render(soup, 40, false);
    ASSERT_GT(drawn.width, 0);
    auto expectOnPage = [&](const char* when) {
        // Asks the atlas anew at each call: Get draws the glyph if it has no entry, as after a
        // release, and the place on the page may have changed.
        const AtlasGlyph& entry = atlas.Get(face, soup, 40, false);
        ASSERT_EQ(entry.size, glm::ivec2(drawn.width, drawn.height)) << when;
        const auto& page = atlas.PageTexture(entry.page);
        EXPECT_EQ(page->Format(), TextureFormat::Coverage);
        const glm::vec2 texel = 1.0f / glm::vec2(page->Size());
        int wrong = 0;
        // Runs one texel past the glyph on every side. That ring must be empty, or filtering at
        // the glyph's edge would pick up its neighbour.
        for (int y = -1; y <= drawn.height; ++y)
            for (int x = -1; x <= drawn.width; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < drawn.width && y < drawn.height;
                const int expected = inside ? drawn.coverage[static_cast<std::size_t>(y * drawn.width + x)] : 0;
                // The half moves the sample to the centre of a texel; without it the lookup would
                // fall on the border between two.
                wrong += page->AlphaAt(entry.uvTopLeft + (glm::vec2(x, y) + 0.5f) * texel) != expected;
            }
        EXPECT_EQ(wrong, 0) << when;
    };
    expectOnPage("first drawn");
    atlas.Get(face, face.Shape(U"面").front().glyph, 40, false);
    expectOnPage("after a neighbour went to the same page");

    const int generation = atlas.Generation();
    // Laid-out text holds page numbers and texture coordinates that the release makes stale. The
    // higher generation is how its holder can tell.
    atlas.ReleaseTextures();
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_GT(atlas.Generation(), generation) << "laid-out text is redone";
    expectOnPage("after the release");
}

TEST_F(TextLayoutTest, NoLineStartsWithClosingPunctuationAtAnyWidth) {
    constexpr std::string_view story =
        "面包师独居，又有心脏病。他和对面的老太太约好，每天起床后往橱窗里放一个焦面包报平安。"
        "It was burnt, on purpose. “焦的”才不会被买走。Unbuyablebreadstaysinthewindow.)";
    style.fontSize = 30;
    int wrapped = 0;
    // Tries 77 widths, from 60 to 896, so that the breaks fall at many different places in the
    // text.
    for (float width = 60; width < 900; width += 11) {
        auto layout = layOut(story, {width, 2000});
        wrapped += layout.lines.size() > 1;
        // Starts at the second line, because the first begins where the text does and not at a
        // break.
        for (std::size_t line = 1; line < layout.lines.size(); ++line) {
            char32_t first = layout.characters[layout.lines[line].first].code;
            EXPECT_FALSE(IsLineStartForbidden(first))
                << "width " << width << " line " << line << ": " << EncodeUtf8(lineText(layout, layout.lines[line]));
            // The character just before a line's start is the last one of the line above, so both
            // sides of each break are checked.
            EXPECT_FALSE(IsLineEndForbidden(layout.characters[layout.lines[line].first - 1].code)) << "width " << width;
        }
        for (const auto& line : layout.lines)
            if (line.count > 2)
                EXPECT_LE(line.width, width + 0.01f) << "a line wider than the label, width " << width;
    }
    // Makes sure that the loop above had breaks to check: if nothing wrapped, its expectations
    // would hold without testing anything.
    EXPECT_GT(wrapped, 50);
}

TEST_F(TextLayoutTest, RawTextShowsMarkupAsTypedAndRichMarkupCannotHurt) {
    constexpr std::string_view hostile = "<size=100000><sprite=5>玩家<b>x</b><br><link=x><color=#zz>";
    style.richText = false;
    auto raw = layOut(hostile, {2000, 200}, nullptr);
    // One laid-out character for each code point typed: no tag is swallowed, and the typed <br>
    // breaks no line.
    ASSERT_EQ(raw.characters.size(), DecodeUtf8(hostile).size());
    EXPECT_EQ(raw.lines.size(), 1u);
    EXPECT_TRUE(raw.links.empty());
    for (std::size_t i = 0; i < raw.characters.size(); ++i)
        EXPECT_EQ(raw.characters[i].code, DecodeUtf8(hostile)[i]);

    style.richText = true;
    // The texture below needs a current GL context.
    testing::GlContext::Get();
    // With a single sprite only number 0 is valid. It takes one place in the text, as U+FFFC,
    // while 7, -1, 1e9 and 0.5 leave no character behind.
    SpriteSheet oneIcon{{Sprite::Whole(std::make_shared<Texture>(glm::ivec2{32, 32}))}};
    auto rich = layOut("<size=100000>大</size><sprite=7><sprite=-1><sprite=1e9><sprite=0.5><sprite=0><foo>x<b",
                       {800, 200}, &oneIcon);
    std::u32string codes;
    for (const auto& c : rich.characters)
        codes.push_back(c.code);
    EXPECT_EQ(codes, U"大\uFFFC<foo>x<b") << "unknown sprite numbers vanish, unknown tags stay as text";
    EXPECT_EQ(rich.characters[1].sprite, 0);
    EXPECT_LE(rich.fontSize * 4, 4 * 36.0f + 0.1f);
    // The bound is 36 * 4 = 144 for the size, times 1.6 for the height of the line: 230.4, however
    // large the number in the tag.
    EXPECT_LE(rich.characters[0].cell.Height(), 36 * 4 * 1.6f) << "huge sizes are clamped";
}

TEST(RichText, ReadsSizesColoursLinksAndParagraphSettings) {
    MarkupSettings settings{.size = 36, .color = {246, 238, 220, 255}, .spriteCount = 30};
    struct Case {
        const char* markup;
        float size;
    };
    // Relative sizes start from 36: 125% gives 45, 1.5em gives 54 and +4 gives 40. Closing the
    // inner tag returns to the outer 24. The malformed tag stays as text, so the last character
    // there is its own bracket at the base size.
    for (auto [markup, size] : {Case{"<size=24>a", 24},
                                {"<size=125%>a", 45},
                                {"<size=1.5em>a", 54},
                                {"<size=+4>a", 40},
                                {"<size=24px>a", 24},
                                {"<size=24><size=28></size>a", 24},
                                {"<size=x>", 36}})
        EXPECT_FLOAT_EQ(ParseRichText(markup, settings).characters.back().size, size) << markup;

    auto text = ParseRichText("<color=#D77BC5>紫<color=#fff8>白</color></color>常<link=\"wave\">波浪</link>"
                              "<align=center><indent=10%><line-indent=1em>段<br><b>粗</b>",
                              settings);
    // The characters are 紫, 白, 常, 波, 浪, 段, the line break and 粗; the indices below count in this
    // order.
    ASSERT_EQ(text.characters.size(), 8u);
    EXPECT_EQ(text.characters[0].color, (Color32{0xD7, 0x7B, 0xC5, 255}));
    // The short form doubles each digit, so the final 8 becomes an alpha of 0x88.
    EXPECT_EQ(text.characters[1].color, (Color32{255, 255, 255, 0x88}));
    EXPECT_EQ(text.characters[2].color, settings.color);
    ASSERT_EQ(text.links.size(), 1u);
    EXPECT_EQ(text.links[0].id, "wave") << "link ids keep their case and lose their quotes";
    EXPECT_EQ(text.links[0].first, 3u);
    EXPECT_EQ(text.links[0].count, 2u);
    EXPECT_EQ(text.characters[5].align, TextAlign::Center);
    // The parser keeps the unit instead of working out a distance, since a percentage needs the
    // width of the label, which only the layout knows.
    EXPECT_EQ(text.characters[5].indent, (Length{10, Length::Unit::Percent}));
    EXPECT_EQ(text.characters[5].lineIndent, (Length{1, Length::Unit::Em}));
    EXPECT_EQ(text.characters[6].code, U'\n');
    EXPECT_TRUE(text.characters[7].bold);
    EXPECT_FALSE(text.characters[5].bold);
}

TEST_F(TextLayoutTest, OverflowIsReportedAndAutoSizeFindsTheLargestSizeThatFits) {
    constexpr std::string_view story = "这天早上，橱窗里的面包个个金黄完美。街对面的老太太看了一眼，立刻叫了救护车。";
    EXPECT_TRUE(layOut(story, {300, 80}).overflows);
    EXPECT_FALSE(layOut(story, {1200, 400}).overflows);
    style.wrap = false;
    EXPECT_TRUE(layOut(story, {600, 400}).overflows) << "a line that cannot wrap overflows sideways";
    style.wrap = true;

    style.autoSize = true;
    style.minSize = 12;
    style.maxSize = 80;
    // The second box is twice as wide and twice as high, so the size found for it must be larger.
    auto small = layOut(story, {400, 160});
    auto large = layOut(story, {800, 320});
    EXPECT_FALSE(small.overflows);
    EXPECT_FALSE(large.overflows);
    EXPECT_GT(large.fontSize, small.fontSize);
    EXPECT_GE(small.fontSize, 12);
    style.wrap = false;
    auto line = layOut("Reasoning notes", {200, 88});
    EXPECT_FALSE(line.overflows) << "a line too wide at the largest size fits at a smaller one";
    EXPECT_GT(line.fontSize, 12);
    EXPECT_LT(line.fontSize, 80);
    style.wrap = true;
    style.autoSize = false;
    // Shows that the size found was the largest and not merely one that fits: 2 more, with
    // automatic sizing off, overflows the same box.
    style.fontSize = small.fontSize + 2;
    EXPECT_TRUE(layOut(story, {400, 160}).overflows) << "a size just above the chosen one would not fit";

    // Truncating still reports the overflow, and the hidden characters stay in the list, marked as
    // not visible.
    style.overflow = TextOverflow::Truncate;
    auto cut = layOut(story, {300, 80});
    EXPECT_TRUE(cut.overflows);
    EXPECT_FALSE(cut.characters.back().visible) << "lines below the label are left out";
}

TEST_F(TextLayoutTest, AlignsSpacesAndFindsLinksAndFallsBackForMissingGlyphs) {
    style.fontSize = 40;
    auto left = layOut("焦面包", {600, 100});
    style.align = TextAlign::Right;
    auto right = layOut("焦面包", {600, 100});
    EXPECT_NEAR(left.characters[0].cell.min.x, 0, 0.01f);
    EXPECT_NEAR(right.characters[2].cell.max.x, 600, 0.01f);
    style.align = TextAlign::Left;

    style.characterSpacing = 10;
    auto spaced = layOut("焦面包", {600, 100});
    // Three characters have two gaps, so 2 * 10 is added; the spacing after the last one does not
    // count towards the width.
    EXPECT_NEAR(spaced.lines[0].width, left.lines[0].width + 20, 0.01f);
    style.characterSpacing = 0;
    style.lineSpacing = 15;
    auto two = layOut("焦<br>面", {600, 300});
    style.lineSpacing = 0;
    // Two lines have one gap, so the spacing counts once.
    EXPECT_NEAR(two.contentSize.y, layOut("焦<br>面", {600, 300}).contentSize.y + 15, 0.01f);

    auto linked = layOut("看<link=\"OpenWeb\">这里</link>。", {600, 100});
    // FindLink answers the index of the link under a point, or -1 for a point on plain text or
    // beside the text.
    EXPECT_EQ(linked.FindLink(linked.characters[1].cell.Center()), 0);
    EXPECT_EQ(linked.FindLink(linked.characters[0].cell.Center()), -1);
    EXPECT_EQ(linked.FindLink({590, 5}), -1);

    // The first two colours belong to the upper corners and the last two to the lower ones, while
    // the vertices start at the lower left and go on to the upper left.
    GradientPresets()["test_fade"] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}};
    auto colored =
        layOut("<gradient=test_fade>渐</gradient><rainb>彩虹色</rainb><gradient=nosuch>无</gradient>", {600, 100});
    const auto& corners = colored.characters[0].vertices;
    EXPECT_EQ(corners[1].color, (Color32{255, 0, 0, 255})) << "upper left";
    EXPECT_EQ(corners[0].color, (Color32{0, 0, 255, 255})) << "lower left";
    // The rainbow changes from character to character, so two neighbours differ at the same
    // corner.
    EXPECT_NE(colored.characters[1].vertices[0].color, colored.characters[2].vertices[0].color) << "a rainbow";
    EXPECT_EQ(colored.characters[4].vertices[0].color, style.color) << "an unknown gradient changes nothing";

    auto korean = layOut("한글", {600, 100});
    EXPECT_TRUE(korean.characters[0].visible) << "taken from a face that has Hangul";
    EXPECT_GT(korean.characters[0].cell.Width(), 20);
    EXPECT_FALSE(korean.missingGlyph);
    EXPECT_FALSE(layOut("焦面包 bread\t。", {600, 100}).missingGlyph) << "spaces draw nothing, yet miss nothing";
    // This code point is for private use, so no fallback supplies a glyph and the layout has to
    // report it.
    EXPECT_TRUE(layOut("焦\U0010FFFD", {600, 100}).missingGlyph) << "a character that no face has";
}

} // namespace
} // namespace engine
