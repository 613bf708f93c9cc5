#include "puzzle/ZuroLocale.h"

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
    for (const auto& [locale, cjk, list, longStatement, costLine, prefix] : cases) {
        const ZuroLocaleLayout layout = LayoutForLocale(locale);
        EXPECT_EQ(layout.cjk, cjk) << locale;
        EXPECT_EQ(layout.questionListLayout, list) << locale;
        EXPECT_EQ(layout.longStatement, longStatement) << locale;
        EXPECT_EQ(layout.localisedCostLine, costLine) << locale;
        EXPECT_EQ(!layout.statementPrefix.empty(), prefix) << locale;
    }
}

} // namespace
