/*
 * Checks how a locale changes the puzzle's texts and panels. LayoutForLocale turns a locale name
 * into a set of flags, and RemarkText and LayOutStatementPanel go by those flags instead of the
 * name. The last test runs the layout on a small panel of real labels and compares its text,
 * height and visibility.
 */
#include "puzzle/ZuroLocale.h"

#include "state/UIStrings.h"

#include "engine/EngineTest.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

TEST(ZuroLocale, EachLocaleGetsItsLayout) {
    // locale, CJK, list layout, long statement, localised cost line, statement prefix
    const std::tuple<std::string, bool, bool, bool, bool, bool> cases[] = {
        {"", true, false, false, false, false},    {"zh-CN", true, false, false, false, false},
        {"ja", true, true, false, true, false},    {"ko", true, false, false, false, false},
        {"en", false, true, false, false, true},   {"es", false, true, true, true, false},
        {"pt-BR", false, true, true, true, false}, {"zh", false, true, false, false, true},
    };
    // No locale at all is laid out like "zh-CN", while a bare "zh" gets the same flags as "en":
    // the name is matched in full and not by its first letters. Of the prefix only its presence is
    // checked here; its exact text is checked with the panel.
    for (const auto& [locale, cjk, list, longStatement, costLine, prefix] : cases) {
        const ZuroLocaleLayout layout = LayoutForLocale(locale);
        EXPECT_EQ(layout.cjk, cjk) << locale;
        EXPECT_EQ(layout.questionListLayout, list) << locale;
        EXPECT_EQ(layout.longStatement, longStatement) << locale;
        EXPECT_EQ(layout.localisedCostLine, costLine) << locale;
        EXPECT_EQ(!layout.statementPrefix.empty(), prefix) << locale;
    }
}

TEST(ZuroLocale, ARemarkAskedAgainStandsSmallerButWhereTextsRunLong) {
    // The size tags need two things at once: the question was asked before, and the locale is not
    // one with long statements. So "es" and "pt-BR" show the bare remark even the second time.
    for (const auto& [locale, askedAgain, shown] : {std::tuple<const char*, bool, const char*>{"zh-CN", false, "热"},
                                                    {"zh-CN", true, "<size=35>热</size>"},
                                                    {"en", true, "<size=35>热</size>"},
                                                    {"es", true, "热"},
                                                    {"pt-BR", true, "热"}})
        EXPECT_EQ(RemarkText("热", askedAgain, LayoutForLocale(locale)), shown) << locale << askedAgain;
    EXPECT_EQ(RemarkText("", true, LayoutForLocale("zh-CN")), "") << "no remark, no empty tags";
}

} // namespace

namespace {

/// The statement panel of the puzzle scene, as small as the rules need: a statement box 220 units tall, the closing
/// line and the scene's own cost line.
struct StatementPanel : EngineTest {
    // Makes an object with a rect of the given size and a label, and returns the label. The object
    // belongs to the scene, so the reference is good only as long as the scene keeps it.
    engine::Label& part(const char* name, glm::vec2 size, const char* text) {
        auto& object = engine::GameObject::Create(name);
        object.AddComponent<engine::RectTransform>().SetSize(size);
        auto& label = object.AddComponent<engine::Label>();
        label.text = text;
        return label;
    }
    // These initialisers create scene objects, which works because the EngineTest base is
    // constructed before the members.
    engine::Label& statement = part("Statement", {1100, 220}, "");
    engine::Label& closing = part("Closing", {1100, 80}, "进行提问？");
    engine::Label& cost = part("Cost", {1100, 60}, "scene cost line");
};

} // namespace

TEST_F(StatementPanel, OtherLocalesLayTheStatementOutByTheirOwnRules) {
    struct Case {
        const char* locale;
        std::string statement;
        float height;
        bool closingLine;
        std::string costLine;
    };
    const std::string prefix = "<size=80%><br></size><br>";
    for (const auto& [locale, shown, height, closingLine, costLine] :
         {Case{"zh-CN", "他是故意的", 220, true, "scene cost line"},
          Case{"ja", "他是故意的", 220, true, UIStrings::确认提问消费},
          Case{"en", prefix + "他是故意的", 220, true, "scene cost line"},
          Case{"es", "他是故意的", 100, false, UIStrings::确认提问消费},
          Case{"pt-BR", "他是故意的", 100, false, UIStrings::确认提问消费}}) {
        // All cases share one panel, so what the layout may change is put back first. Without this
        // "en" would fail: "ja" just before it replaces the cost line, and "en" expects the
        // scene's own. "pt-BR" would likewise start from the box that "es" had cut from 220 to
        // 100.
        statement.GetComponent<engine::RectTransform>()->SetSize({1100, 220});
        cost.text = "scene cost line";
        closing.GetGameObject().SetActive(true);
        LayOutStatementPanel(LayoutForLocale(locale), {&statement, &closing, &cost}, "他是故意的");
        EXPECT_EQ(statement.text, shown) << locale;
        EXPECT_EQ(statement.GetComponent<engine::RectTransform>()->Size().y, height) << locale;
        EXPECT_EQ(closing.GetGameObject().ActiveSelf(), closingLine) << locale;
        EXPECT_EQ(cost.text, costLine) << locale;
    }
}
