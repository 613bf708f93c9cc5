/*
 * Covers the leaderboard from a single row up to the opened board. The first fixture fills one row
 * cell directly and reads its labels, images and avatar clicks. The second opens the whole view
 * through Utils::ShowLeaderboard, using a provider that the fixture owns, and follows an avatar
 * click to the clipboard and to TmpData. The count of held input blocks must be back at zero
 * whether the fetch gives a board, gives null or throws. Clipboard and TmpData are shared by the
 * whole process, so they are reset around each test.
 */
#include "workshop/UI/Popup/Leaderboard/LeaderboardView.h"
#include "workshop/UI/Popup/Leaderboard/LeaderboardViewCell.h"

#include "scenes/ReportUI.h"
#include "state/TmpData.h"
#include "ui/ErrDialog.h"
#include "ui/InputBlocker.h"
#include "ui/TooltipTriggers.h"
#include "ui/UITest.h"

#include "engine/Log.h"
#include "engine/input/TextInput.h"

namespace {

TEST(LeaderboardFixedRow, SaysThePlaceFromOneUpToTheKeptRows) {
    // The rank counts from zero and the text from one, so 199 is the last exact place, shown as
    // "200". From rank 200 on the text is "200+", and -1, a player without a place, gives a dash.
    for (auto [rank, shown] : {std::pair{-1, "-"}, {0, "1"}, {198, "199"}, {199, "200"}, {200, "200+"}, {450, "200+"}})
        EXPECT_EQ(LeaderboardViewCell::FixedRankText(rank), std::string("我的排名<br>") + shown) << rank;
}

// Keeps each reported click in order, so a test can check both who was clicked and that nothing
// more arrived.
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
    // Paths are relative to the row's root and must exist in the template, because the node found
    // is used at once.
    bool Shown(const char* path) { return cell->GetGameObject().Find(path)->ActiveSelf(); }
    std::string Text(const char* path) { return cell->GetGameObject().Find(path)->GetComponent<engine::Label>()->text; }

    LeaderboardViewCell* cell = nullptr;
    Clicks clicks;
};

TEST_F(LeaderboardCellTest, AMedalRowHidesItsNumberButTheFixedRowAlwaysSaysItsPlace) {
    // In order: rank, uid, name, comment, portrait, badge, left, right and highlighted value.
    const LeaderboardDataCell first{0, "u1", "阿澄", "", "102", "202", "40", "95.00%", "30"};
    cell->Setup(first, false, &clicks);
    EXPECT_FALSE(Shown("Rank"));
    EXPECT_EQ(cell->imgRankBackground->sprite.name, "UI/Leaderboard/rank_1");
    EXPECT_EQ(Text("Highlighted/Value"), "30");

    // The same data on the same cell, now as the fixed row. The number hidden by the medal a
    // moment ago has to come back, and a null handler is accepted.
    cell->Setup(first, true, nullptr);
    EXPECT_TRUE(Shown("Rank"));
    EXPECT_EQ(Text("Rank"), "我的排名<br>1");

    cell->Setup({7, "u8", "Quill", "", "101", "201", "9", "50.00%", "3"}, false, &clicks);
    EXPECT_TRUE(Shown("Rank"));
    EXPECT_EQ(Text("Rank"), "8");
    EXPECT_EQ(cell->imgRankBackground->sprite.name, "UI/Leaderboard/rank_row");
}

TEST_F(LeaderboardCellTest, ShowsOnlyTheValuesAndCommentItHasAndReportsItsAvatar) {
    // The right value is present but empty and the highlighted one is not set at all; both must
    // hide their part of the row.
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
    // Still one: the handler given by the earlier Setup must have been replaced by null, or this
    // second click would have reached it.
    EXPECT_EQ(clicks.heard.size(), 1u);
}

} // namespace

namespace {

// Takes the place of the platform's clipboard, so a test can read what was copied without touching
// the user's own.
struct FakeClipboard : engine::IClipboard {
    std::string text;
    std::string GetText() override { return text; }
    void SetText(std::string_view value) override { text = value; }
};

class BoardTest : public UITest {
protected:
    BoardTest() {
        TmpData::Reset();
        // Installed by address, so TearDown has to uninstall it before this member is destroyed.
        engine::IClipboard::Install(&clipboard);
        auto table = std::make_shared<QKNetwork::RemoteResources::CreatorLeaderboard>();
        table->total = 3;
        table->details = {{"a", "甲", "102", "202", "", 30, 4, 2, 0},
                          {"me", "旧名", "101", "201", "", 12, 3, 1, 0},
                          {"c", "丙", "103", "203", "", 5, 1, 1, 0}};
        provider.SetDataSource(table);
        // Only the profile is filled in, since the creator board reads the player's values from
        // the listed "me" entry.
        provider.SetLocalPlayer(LeaderboardLocalPlayer{LeaderboardLocalPlayer::Profile{"me", "我", "", "101", "201"}});
    }
    void TearDown() override {
        engine::IClipboard::Install(nullptr);
        TmpData::Reset();
        UITest::TearDown();
    }
    // The task is not awaited, so a fetch that throws does not raise anything in the test. The
    // outcome is read from the log and the UI after a second of frames.
    void Open(std::function<engine::Task<ILeaderboardDataProvider*>()> fetch) {
        Utils::ShowLeaderboard(std::move(fetch), "[Leaderboard] test board missing", "CommonLeaderboard", "创作榜")
            .Forget();
        RunSeconds(1);
    }
    // Hands out the address of the fixture's own provider, which has to live as long as a view is
    // using it.
    engine::Task<ILeaderboardDataProvider*> Bound() { co_return &provider; }

    FakeClipboard clipboard;
    CreatorLeaderboardDataProvider provider;
};

TEST_F(BoardTest, ShowsTheRowsAndThePlayersPlaceAndReportsTheLastAvatarClicked) {
    Open([this] { return Bound(); });
    auto* view = UI().GetUI<LeaderboardView>();
    ASSERT_TRUE(view && view->IsVisible());
    EXPECT_EQ(InputBlocker::Holding(), 0);
    EXPECT_EQ(view->title->text, "创作榜");
    EXPECT_EQ(view->scrollView->Count(), 3);
    // "me" is the second entry, at index 1, so the text counts it as place 2.
    EXPECT_EQ(view->playerRankView->textRank->text, "我的排名<br>2");
    EXPECT_EQ(view->playerRankView->textName->text, "我");

    // Before any avatar is clicked the form opens empty; the board decides which uids it takes.
    Click(view->btnReport->GetGameObject());
    RunSeconds(1);
    auto* form = UI().GetUI<ReportUI>();
    ASSERT_TRUE(form && form->IsVisible());
    EXPECT_EQ(form->playerNameLabel->text, "未知");
    EXPECT_EQ(form->playerUidInputField->Text(), "");
    form->Hide();
    RunSeconds(1);

    // Rows are indexed from zero, so 2 is the entry "c". The row can be null, hence the assertion
    // before it is used.
    auto* row = view->scrollView->RowAt(2);
    ASSERT_TRUE(row);
    Click(*row->Find("Avatar"));
    RunSeconds(0.5);
    // An avatar click does two things: it copies the uid and remembers the player as the one to
    // report.
    EXPECT_EQ(clipboard.text, "c");
    ASSERT_TRUE(TmpData::Instance().playerToReport);
    EXPECT_EQ(TmpData::Instance().playerToReport->playerName, "丙");
}

TEST_F(BoardTest, NoBoardOrAFailureTellsThePlayerAndGivesInputBack) {
    {
        // The capture lives just for this block, so it holds the messages of the first opening and
        // not those of the failing one below.
        engine::LogCapture log;
        Open([]() -> engine::Task<ILeaderboardDataProvider*> { co_return nullptr; });
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Leaderboard] test board missing"));
    }
    EXPECT_EQ(InputBlocker::Holding(), 0);
    auto* view = UI().GetUI<LeaderboardView>();
    // A view that was never created and one that is hidden both pass.
    EXPECT_FALSE(view && view->IsVisible());

    Open([]() -> engine::Task<ILeaderboardDataProvider*> {
        throw std::runtime_error("the table is broken");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call itself instead of travelling through the task.
        co_return nullptr;
    });
    EXPECT_EQ(InputBlocker::Holding(), 0);
    auto* error = UI().GetUI<ErrDialog>();
    ASSERT_TRUE(error && error->IsVisible());
    EXPECT_NE(error->desc->text.find("the table is broken"), std::string::npos);
}

} // namespace
