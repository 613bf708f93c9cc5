/*
 * Checks the static rules behind the profile form: how long a name or comment may be in each
 * locale, and which row of an inventory list starts out selected. A problem comes back as optional
 * text, so an empty result means that the input is accepted.
 */
#include "workshop/UGC/Profile/AvatarEditUI.h"

#include <gtest/gtest.h>

namespace {

std::string Repeat(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

TEST(ProfileLimits, NameAndCommentLengthsFollowTheLocaleCountedInUtf16) {
    struct Case {
        const char* locale;
        int name, comment;
    };
    // Each limit is tried exactly and one past it. Japanese and an empty locale share the 20 and
    // 20 fallback. The character "名" takes three bytes in UTF-8 but one UTF-16 unit, so counting
    // bytes would refuse 20 of them as 60.
    for (auto [locale, name, comment] :
         {Case{"zh-CN", 20, 30}, {"zh-TW", 20, 30}, {"en", 30, 40}, {"ja", 20, 20}, {"", 20, 20}}) {
        EXPECT_FALSE(AvatarEditUI::NameProblem(Repeat("名", name), locale, false)) << locale;
        EXPECT_EQ(AvatarEditUI::NameProblem(Repeat("a", name + 1), locale, false),
                  "名字过长，最多允许" + std::to_string(name) + "个字符。")
            << locale;
        EXPECT_FALSE(AvatarEditUI::CommentProblem(Repeat("寄", comment), locale)) << locale;
        EXPECT_EQ(AvatarEditUI::CommentProblem(Repeat("b", comment + 1), locale),
                  "寄语过长，最多允许" + std::to_string(comment) + "个字符。")
            << locale;
    }
    // A character outside the basic plane counts twice.
    EXPECT_TRUE(AvatarEditUI::NameProblem(Repeat("😀", 11), "zh-CN", false));
}

TEST(ProfileLimits, ANameThePlatformSuppliedIsNotCutShort) {
    const std::string longPlatformName = Repeat("n", 45);
    // At 45 units the name is over every limit above; only the last argument decides whether that
    // matters.
    EXPECT_TRUE(AvatarEditUI::NameProblem(longPlatformName, "zh-CN", false));
    EXPECT_FALSE(AvatarEditUI::NameProblem(longPlatformName, "zh-CN", true));
}

TEST(ProfileLists, SelectTheSavedRowElseTheDefaultElseTheFirst) {
    InventoryConfigDB star, plain, bowls;
    star.id = "202";
    plain.id = "201";
    bowls.id = "203";
    const std::vector<const InventoryConfigDB*> marks{&star, &plain, &bowls};
    // "203" is found at index 2. "999" is not in the list, so the default "201" at index 1 is
    // used. Without the default row the first one is taken, and an empty list gives -1.
    EXPECT_EQ(AvatarEditUI::SelectedIndex(marks, "203", "201"), 2);
    EXPECT_EQ(AvatarEditUI::SelectedIndex(marks, "999", "201"), 1);
    EXPECT_EQ(AvatarEditUI::SelectedIndex({&star, &bowls}, "999", "201"), 0);
    EXPECT_EQ(AvatarEditUI::SelectedIndex({}, "999", "201"), -1);
}

} // namespace
