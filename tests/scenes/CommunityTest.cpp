/*
 * Covers the community popup, from buying small pieces with stamina to claiming the daily egg, and
 * the reveal panel that shows the egg. Purchases and claims are made by real clicks on the popup,
 * and the results are read from the shared record. Stamina and pieces start at zero, so the final
 * amounts come from the test alone.
 */
#include "scenes/CommunityUI.h"
#include "scenes/GacyaUI.h"
#include "scenes/MenuPanels.h"

#include "state/GlobalData.h"

#include "ui/UITest.h"

#include <algorithm>

namespace {

class Community : public UITest {
protected:
    void SetUp() override {
        record->stam.SilentSet(0);
        record->piece.SilentSet(0);
        GlobalData::SetInstance(record);
    }
    void TearDown() override {
        UITest::TearDown();
        GlobalData::SetInstance(nullptr);
    }
    CommunityUI& Open() {
        auto& root = Build(R"(
<Node name="Community" transform="RectTransform" size="1300,900">
  <CanvasGroup/>
  <CommunityUI staExchangeButton="Sta" dailyAdRewardButton="Claim" adButton="Ad" dailyAdRewardDesc="AdDesc"/>
  <Node name="Sta" size="300,96" position="-400,0"><Image/><Button/></Node>
  <Node name="Claim" size="300,96" position="0,200"><Image/><Button/></Node>
  <Node name="Ad" size="300,96" position="400,0"><Image/><Button/></Node>
  <Node name="AdDesc"><Label/></Node>
</Node>)");
        auto* popup = root.GetComponent<CommunityUI>();
        // Setup runs before the popup is shown, and the two frames after it let the popup settle
        // before a test clicks.
        popup->Setup();
        popup->ChangeVisibility(true, 0).Forget();
        RunFrames(2);
        return *popup;
    }
    std::shared_ptr<GlobalData> record = std::make_shared<GlobalData>();
};

TEST_F(Community, TheEggFollowsTheLargerAmount) {
    // The larger of the two amounts picks the egg, whichever side it is on: 8 and 13 count as 13
    // and give silver, while 14 gives gold both as stamina and as small pieces.
    for (auto [stamina, small, skin] : {std::tuple{4, 6, "茶叶蛋"},
                                        {5, 9, "银蛋"},
                                        {14, 6, "金蛋"},
                                        {4, 14, "金蛋"},
                                        {20, 6, "彩虹蛋"},
                                        {8, 13, "银蛋"}})
        EXPECT_EQ(GacyaUI::GetRewardSkinName(DailyAdRewardResult{stamina, small}), skin) << stamina << "/" << small;
    EXPECT_EQ(GacyaUI::RewardSound("茶叶蛋"), "reward2");
    EXPECT_EQ(GacyaUI::RewardSound("彩虹蛋"), "reward4");
    EXPECT_EQ(GacyaUI::GetRewardText({4, 6}, "茶叶蛋"), "获得：<sprite=0>x4 <sprite=29>x6");
}

TEST_F(Community, EightSmallPiecesBoughtWithStaminaMakeAPiece) {
    // Eight purchases take 40 stamina down to 8, so each costs 4. The eight small pieces turn into
    // one piece and their own count returns to 0.
    record->stam.SilentSet(40);
    auto& popup = Open();
    for (int bought = 0; bought < 8; ++bought) {
        Click(popup.staExchangeButton->GetGameObject());
        RunFrames(1);
    }
    EXPECT_EQ(record->TotalSta(), 8);
    EXPECT_EQ(record->piece.Value(), 1);
    EXPECT_EQ(record->goodQuestionRewardManager->CurrentCount(), 0);
}

TEST_F(Community, TheDailyEggIsGrantedAtTheClaimAndThePopupComesBackWhateverTheRevealDoes) {
    // Five watched ads fill the daily progress and leave exactly one claim open.
    record->dailyAdRewardState->SetWatchedAdCount(5);
    auto& popup = Open();
    EXPECT_EQ(popup.dailyAdRewardDesc->text, "<indent=10>扭蛋可得<sprite=0> 4~20 与 <sprite=29> 6~24 （剩余1次）");
    Click(popup.dailyAdRewardButton->GetGameObject());
    // Forgets the sounds made so far, so the wobbles are counted from after the claim click.
    sounds.clear();
    RunSeconds(0.5);
    // 4 is the lowest stamina an egg can hold according to the text above, so this holds for every
    // random result.
    EXPECT_GE(record->TotalSta(), 4) << "the reward is the player's before the egg has even cracked";
    auto* egg = FindPanel("GacyaUI");
    ASSERT_TRUE(egg);
    RunSeconds(3);
    auto* reveal = dynamic_cast<GacyaUI*>(egg);
    EXPECT_EQ(std::ranges::count(sounds, "click_cute"), 3) << "the egg wobbles three times";
    EXPECT_NE(std::ranges::find(sounds, GacyaUI::RewardSound(reveal->CurrentSkin())), sounds.end())
        << "the crack sounds the size of the reward";
    // The reveal is dismissed through its cancel path, and the popup must still return, no longer
    // busy and with its progress back at 0.
    reveal->OnCancelClicked();
    RunSeconds(1);
    EXPECT_EQ(record->dailyAdRewardState->PendingClaimCount(), 0);
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_FALSE(popup.Busy());
    EXPECT_EQ(popup.dailyAdRewardDesc->text, "<indent=10>今日广告奖励进度0/5");
}

} // namespace
