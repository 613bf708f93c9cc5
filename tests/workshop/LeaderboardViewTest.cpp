#include "workshop/UI/Popup/Leaderboard/LeaderboardViewCell.h"

#include "ui/TooltipTriggers.h"
#include "ui/UITest.h"

namespace {

TEST(LeaderboardFixedRow, SaysThePlaceFromOneUpToTheKeptRows) {
    for (auto [rank, shown] : {std::pair{-1, "-"}, {0, "1"}, {198, "199"}, {199, "200"}, {200, "200+"}, {450, "200+"}})
        EXPECT_EQ(LeaderboardViewCell::FixedRankText(rank), std::string("我的排名<br>") + shown) << rank;
}

struct Clicks : ILeaderboardViewEventHandler {
    std::vector<std::pair<std::string, std::string>> heard;
    void OnAvatarClicked(const std::string& uid, const std::string& name) override { heard.emplace_back(uid, name); }
};

class LeaderboardCellTest : public UITest {
protected:
    LeaderboardCellTest() {
        auto& root = Build(R"(<Node name="Row" from="Templates/LeaderboardViewCell" anchor="center"/>)");
        cell = root.GetComponent<LeaderboardViewCell>();
    }
    bool Shown(const char* path) { return cell->GetGameObject().Find(path)->ActiveSelf(); }
    std::string Text(const char* path) { return cell->GetGameObject().Find(path)->GetComponent<engine::Label>()->text; }

    LeaderboardViewCell* cell = nullptr;
    Clicks clicks;
};

TEST_F(LeaderboardCellTest, AMedalRowHidesItsNumberButTheFixedRowAlwaysSaysItsPlace) {
    const LeaderboardDataCell first{0, "u1", "阿澄", "", "102", "202", "40", "95.00%", "30"};
    cell->Setup(first, false, &clicks);
    EXPECT_FALSE(Shown("Rank"));
    EXPECT_EQ(cell->imgRankBackground->sprite.name, "UI/Leaderboard/rank_1");
    EXPECT_EQ(Text("Highlighted/Value"), "30");

    cell->Setup(first, true, nullptr);
    EXPECT_TRUE(Shown("Rank"));
    EXPECT_EQ(Text("Rank"), "我的排名<br>1");

    cell->Setup({7, "u8", "Quill", "", "101", "201", "9", "50.00%", "3"}, false, &clicks);
    EXPECT_TRUE(Shown("Rank"));
    EXPECT_EQ(Text("Rank"), "8");
    EXPECT_EQ(cell->imgRankBackground->sprite.name, "UI/Leaderboard/rank_row");
}

TEST_F(LeaderboardCellTest, ShowsOnlyTheValuesAndCommentItHasAndReportsItsAvatar) {
    cell->Setup({3, "u4", "北岛", "写给夜里的人", "103", "203", "12", "", std::nullopt}, false, &clicks);
    EXPECT_TRUE(Shown("Left"));
    EXPECT_FALSE(Shown("Right"));
    EXPECT_FALSE(Shown("Highlighted"));
    EXPECT_TRUE(cell->commentTip->Enabled());
    EXPECT_EQ(cell->commentTip->TooltipText(), "写给夜里的人");

    Click(*cell->GetGameObject().Find("Avatar"));
    ASSERT_EQ(clicks.heard.size(), 1u);
    EXPECT_EQ(clicks.heard[0], (std::pair<std::string, std::string>{"u4", "北岛"}));

    // A reused row takes every part afresh: no comment, no values, and the fixed row's avatar does nothing.
    cell->Setup({-1, "me", "我", "", "101", "201", std::nullopt, std::nullopt, std::nullopt}, true, nullptr);
    EXPECT_FALSE(cell->commentTip->Enabled());
    EXPECT_FALSE(Shown("Left") || Shown("Right") || Shown("Highlighted"));
    EXPECT_EQ(Text("Rank"), "我的排名<br>-");
    Click(*cell->GetGameObject().Find("Avatar"));
    EXPECT_EQ(clicks.heard.size(), 1u);
}

} // namespace
