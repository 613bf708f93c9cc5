/*
 * Builds a small banner by hand, shows it and steps the test clock to check the order of its
 * animation: two lines fill one after the other, then the banner wipes away with its sound and its
 * word is hidden. The waits add up, so a check depends on all the waits before it.
 */
#include "ui/UITest.h"

#include "puzzle/KeywordGoodBehavior.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

namespace {

class KeywordGoodTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::GameObject& banner = engine::GameObject::Create("KeywordGood");
        banner.AddComponent<engine::RectTransform>();
        for (const char* line : {"Line1", "Line2"}) {
            auto& each = engine::GameObject::Create(line, banner);
            each.AddComponent<engine::RectTransform>();
            each.AddComponent<engine::Image>();
        }
        auto& text = engine::GameObject::Create("Text", banner);
        text.AddComponent<engine::RectTransform>();
        text.AddComponent<engine::Label>();
        // Added after the children, so that they already exist whenever the component looks for
        // them; the test first asserts that both images, the label and the rect were found.
        good = &banner.AddComponent<KeywordGoodBehavior>();
        banner.SetActive(false);
    }
    KeywordGoodBehavior* good = nullptr;
};

TEST_F(KeywordGoodTest, DrawsItsLinesOneAfterTheOtherAndWipesAwayLeavingItsWordHidden) {
    ASSERT_TRUE(good->line1Img && good->line2Img && good->textText && good->rect);
    good->Show();
    RunFrames(1);
    EXPECT_TRUE(good->GetGameObject().ActiveSelf());
    EXPECT_EQ(good->rect->Size(), KeywordGoodBehavior::BannerSize);
    EXPECT_FLOAT_EQ(good->line1Img->fillAmount, 0);
    RunSeconds(0.5 + 0.45);
    EXPECT_GT(good->line1Img->fillAmount, good->line2Img->fillAmount) << "the second line starts later";
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(good->line1Img->fillAmount, 1);
    EXPECT_FLOAT_EQ(good->line2Img->fillAmount, 1);
    // Both lines are full about 1.45 s in, yet the wipe has not begun; its sound falls somewhere
    // in the next 0.6 s.
    EXPECT_TRUE(sounds.empty());
    RunSeconds(0.6);
    EXPECT_EQ(sounds, std::vector<std::string>{"wipeout"});
    EXPECT_TRUE(good->textText->GetGameObject().ActiveSelf());
    RunSeconds(1);
    EXPECT_FLOAT_EQ(good->rect->Size().x, 0);
    EXPECT_FALSE(good->textText->GetGameObject().ActiveSelf());
}

} // namespace
