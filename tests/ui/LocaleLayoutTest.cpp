/*
 * Checks how panels respond to a change of locale: font changers that restyle the labels below
 * them, and a layout that wraps a long title inside a row. The fixture installs its own service
 * container as the current one; a test then builds a panel from markup, switches locale through
 * Select and reads the resulting labels and rectangles. The font changers act when the font name
 * changes, while the title layout answers the locale switch itself, so the two tests trigger them
 * differently.
 */
#include "UITest.h"

#include "ui/LocalizedTruthTitleLayout.h"
#include "ui/QKFontChangers.h"

#include "novel/resources/Localization.h"

#include "engine/widgets/Label.h"

namespace {

/// The UI service and a localisation service in one container, so that panels can follow fonts and locales.
class LocaleLayoutTest : public UITest {
protected:
    LocaleLayoutTest() {
        both.Add<QKUIManager>(0);
        both.Add<novel::LocalizationService>(0, [](novel::ServiceContainer&) {
            return std::make_unique<novel::LocalizationService>(novel::LocalizationService::Configuration{});
        });
        both.CreateAll();
        // Initialisation is started without being awaited, so the frame run at the end of the
        // constructor lets it progress before a test touches the services.
        both.InitializeAll().Forget();
        novel::ServiceContainer::SetCurrent(&both);
        RunFrames(1);
    }
    void TearDown() override {
        // The current container is held by address and this one dies with the fixture, so the base
        // class's container goes back in place before anything is destroyed.
        novel::ServiceContainer::SetCurrent(&services);
        both.DestroyAll();
        UITest::TearDown();
    }
    // Starts the locale switch without waiting for it, then runs one frame so that its listeners
    // have reacted by the time the caller checks.
    void Select(std::string locale) {
        both.Get<novel::LocalizationService>().SelectLocale(std::move(locale)).Forget();
        RunFrames(1);
    }
    // The path must lead to a node that carries a Label, because both lookups are dereferenced
    // without a check.
    engine::Label& LabelAt(engine::GameObject& root, const char* path) {
        return *root.Find(path)->GetComponent<engine::Label>();
    }

    novel::ServiceContainer both;
};

// Title has no changer of its own and takes the panel's; Note replaces the spacing changer, Plain
// the size changer, and Older the size changer under its older attribute names. Reading the same
// labels before and after the font change shows which changer reaches which label.
TEST_F(LocaleLayoutTest, FontChangersApplyTheLocaleGroupsSettingsWhenTheFontChanges) {
    auto& panel = Build(R"(<Node name="Panel" transform="RectTransform" anchor="stretch">
  <QKFontIntervalChanger cjkSettings="0,10,0" latinSettings="2,4,6"/>
  <QKFontSizeChanger cjkOverrideSettings="30" cjkDefaultSettings="Shared" latinOverrideSettings="55 auto 32"/>
  <Node name="Shared"><QKFontSizeSettingAsset settings="44"/></Node>
  <Node name="Title"><Label text="汤"/></Node>
  <Node name="Note"><QKFontIntervalChanger latinSettings="9,9,9"/><Node name="Text"><Label text="汤"/></Node></Node>
  <Node name="Plain"><QKFontSizeChanger cjkOverrideSettings="20"/><Label text="汤" fontSize="24"/></Node>
  <Node name="Older"><QKFontSizeChanger cjkSettings="22" latinSettings="26"/><Label text="汤"/></Node>
</Node>)");
    auto& title = LabelAt(panel, "Title");
    auto& note = LabelAt(panel, "Note/Text");
    auto& plain = LabelAt(panel, "Plain");
    EXPECT_FLOAT_EQ(title.style.lineSpacing, 10) << "the source locale's group when enabled";
    EXPECT_FLOAT_EQ(title.fontSize, 44) << "the shared setting wins over the changer's own";
    EXPECT_FLOAT_EQ(plain.fontSize, 20);
    EXPECT_FLOAT_EQ(LabelAt(panel, "Older").fontSize, 22) << "the inline settings' older names";

    Select("en");
    EXPECT_FLOAT_EQ(title.style.lineSpacing, 10) << "a locale change alone applies nothing";
    // This call makes the changers apply the Latin group. The triple "2,4,6" lands as character,
    // line and paragraph spacing, and "55 auto 32" turns on automatic sizing between 32 and 55.
    both.Get<QKUIManager>().SetFontName("NotoSansCJK");
    EXPECT_FLOAT_EQ(title.style.characterSpacing, 2);
    EXPECT_FLOAT_EQ(title.style.lineSpacing, 4);
    EXPECT_FLOAT_EQ(title.paragraphSpacing, 6);
    EXPECT_TRUE(title.autoSize);
    EXPECT_FLOAT_EQ(title.maxSize, 55);
    EXPECT_FLOAT_EQ(title.minSize, 32);
    EXPECT_FLOAT_EQ(note.style.lineSpacing, 9) << "a child with its own spacing changer owns its labels";
    EXPECT_TRUE(note.autoSize) << "a changer of the other kind does not stop the walk";
    EXPECT_FALSE(plain.autoSize) << "no Latin setting leaves the label alone";
    // The size stays at the 20 applied earlier for Chinese; it does not fall back to the 24
    // written in the markup.
    EXPECT_FLOAT_EQ(plain.fontSize, 20);
    EXPECT_FLOAT_EQ(LabelAt(panel, "Older").fontSize, 26);
}

// The row is wider than its panel: the title is held to what the panel leaves beside the decorations and their gaps.
TEST_F(LocaleLayoutTest, ALongTruthTitleWrapsBelowItsTopEdgeOnlyInTheLongTitleLocales) {
    auto& panel = Build(R"(<Node name="Panel" transform="RectTransform" anchor="center" size="900,600">
  <Node name="Row" anchor="bottom" size="1000,120" position="0,100">
    <RowLayout spacing="10" expandHeight="true"/>
    <LocalizedTruthTitleLayout title="Row/Title" leftDecoration="Row/Left" rightDecoration="Row/Right"/>
    <Node name="Left" size="100,40"><Image/></Node>
    <Node name="Title"><Label text="The loaf that was never burnt" align="left"/><LayoutElement flexibleWidth="1"/></Node>
    <Node name="Right" size="100,40"><Image/></Node>
  </Node>
</Node>)");
    auto& row = dynamic_cast<engine::RectTransform&>(panel.Find("Row")->GetTransform());
    auto& title = LabelAt(panel, "Row/Title");
    // The size and the top edge are read through lambdas because the layout changes them with each
    // locale; values stored once would go stale.
    const auto titleSize = [&] { return title.Rect().Size(); };
    const auto top = [&] { return row.WorldBounds().max.y; };
    const float madeTop = top();
    // The order matters: a long-title locale, then a short one, then a long one again, so the
    // layout is applied, undone and reapplied. Ending on pt-BR leaves it applied for the checks
    // after the loop.
    for (const char* locale : {"ja", "zh-TW", "pt-BR"}) {
        Select(locale);
        RunFrames(1);
        const bool longTitles = std::string(locale) != "zh-TW";
        EXPECT_EQ(panel.Find("Row")->GetComponent<LocalizedTruthTitleLayout>()->Applied(), longTitles) << locale;
        EXPECT_NEAR(top(), madeTop, 0.01) << locale << ": the top edge stays";
        // Both widths subtract two decorations of 100 and two gaps of 10. Wrapped, the panel's 900
        // leaves 680; otherwise the row's own 1000 leaves 780.
        EXPECT_FLOAT_EQ(titleSize().x, longTitles ? 680 : 780) << locale;
    }
    EXPECT_TRUE(title.wrap);
    EXPECT_TRUE(title.autoSize);
    EXPECT_EQ(title.align, engine::TextAlign::Center);
    EXPECT_LE(titleSize().y, LocalizedTruthTitleLayout::MaxHeight);
    // Leaving the long-title locales must restore the label's alignment and sizing, lift the width
    // limit and return the row to the pivot, size and position of the markup, or repeated switches
    // would let the row drift.
    Select("zh-CN");
    EXPECT_EQ(title.align, engine::TextAlign::Left);
    EXPECT_FALSE(title.autoSize);
    EXPECT_FLOAT_EQ(title.GetComponent<engine::LayoutElement>()->maxWidth, -1);
    EXPECT_EQ(row.pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(row.sizeDelta, glm::vec2(1000, 120));
    EXPECT_EQ(row.localPosition, glm::vec2(0, 100));
}

} // namespace
