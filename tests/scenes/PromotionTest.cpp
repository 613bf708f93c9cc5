/*
 * Checks that promotion buttons appear only for games whose store address is set, and that a click
 * opens that address. Addresses go in through the shared settings, and a BrowserDialogs hung on a
 * root GlobalBehavior lists what was opened.
 */
#include "scenes/PromotionUI.h"

#include "state/Dialogs.h"
#include "state/GlobalBehavior.h"

#include "ui/BrowserDialogs.h"
#include "ui/UITest.h"

#include "engine/io/Settings.h"

#include <string>
#include <vector>

namespace {

class Promotion : public UITest {
protected:
    Promotion() {
        root = &engine::GameObject::Create("Root").AddComponent<GlobalBehavior>();
        // The dialogs are attached after this frame, so start-up work done in it cannot replace
        // them.
        RunFrames(1);
        root->dialogs = &dialogs;
    }
    void TearDown() override {
        // Settings outlive the fixture, so an address left here would show buttons in later tests.
        for (const char* key : {"promotionUrl1", "promotionUrl2", "promotionUrl3"})
            engine::Settings::Instance().Set(key, "null");
        UITest::TearDown();
    }

    BrowserDialogs dialogs;
    GlobalBehavior* root = nullptr;
};

TEST_F(Promotion, TheCornerButtonStaysAwayUntilTheBuildNamesOneOfTheMakersGames) {
    constexpr const char* Corner = R"(<Node name="Corner" transform="RectTransform" anchor="stretch" size="0,0">
  <PrButtonButtonBehavior prButtonRoot="Promotion"/>
  <Node name="Promotion" size="96,96"><Image/><Button/></Node></Node>)";
    EXPECT_FALSE(Build(Corner).Find("Promotion")->ActiveSelf());
    // The value is JSON text, hence the quotes inside the raw string.
    engine::Settings::Instance().Set("promotionUrl2", R"("https://example.org/two")");
    EXPECT_TRUE(Build(Corner).Find("Promotion")->ActiveSelf());
}

TEST_F(Promotion, EachGameWithAStorePageHasAButtonThatOpensIt) {
    engine::Settings::Instance().Set("promotionUrl1", R"("https://example.org/one")");
    engine::Settings::Instance().Set("promotionUrl3", R"("https://example.org/three")");
    auto& popup = Load<PromotionUI>("PromotionUI");
    popup.ChangeVisibility(true, 0).Forget();
    RunFrames(2);
    auto& games = popup.gameButtons;
    ASSERT_EQ(games.size(), 3u);
    EXPECT_TRUE(games[0]->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(games[1]->GetGameObject().ActiveInHierarchy());
    // The third game is clicked before the first, so the expected list also proves that addresses
    // are recorded in click order.
    Click(games[2]->GetGameObject());
    Click(games[0]->GetGameObject());
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"https://example.org/three", "https://example.org/one"}));
}

} // namespace
