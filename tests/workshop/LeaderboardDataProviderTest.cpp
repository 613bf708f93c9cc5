/*
 * Checks how the leaderboard providers turn server boards and the local player's own numbers into
 * rows and a rank. Small helpers build the entries, and Rows reads a provider back through its
 * count and index operator. The two player boards place the local player by comparing live values
 * with the listed entries, and keep at most 200 rows. The creator board shows just the entries it
 * holds and looks the player up by uid. Ranks count from zero, and -1 stands for a player whom the
 * creator board does not list.
 */
#include "workshop/UI/Popup/Leaderboard/LeaderboardDataProvider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace QKNetwork::RemoteResources;

// The entry takes questions, rate and clears in the reverse of the parameter order, so a change to
// either list has to be matched against the other.
PlayerLeaderboardEntry Player(std::string uid, int clears, float rate, int questions) {
    return {uid, "name-" + uid, "", "202", "102", questions, rate, clears};
}

// A profile is present even when the uid is empty. The case of no profile at all therefore builds
// its value by hand.
LeaderboardLocalPlayer Me(std::string uid, int clears, float rate, int questions) {
    return {LeaderboardLocalPlayer::Profile{uid, "我", "留言", "103", "203"}, clears, rate, questions};
}

// A mobile board whose order is `ids`; the ids in `entries` get an entry.
std::shared_ptr<MobilePlayerLeaderboard> MobileBoard(std::vector<std::string> ids,
                                                     std::vector<PlayerLeaderboardEntry> entries) {
    auto board = std::make_shared<MobilePlayerLeaderboard>();
    // Order and descriptions are stored apart. An id can be ranked without an entry, which gives
    // the "ghost" rows below, and an entry can be present without being ranked.
    board->stageClearRankIds = std::move(ids);
    for (auto& entry : entries)
        board->details.insert_or_assign(entry.uid, entry);
    return board;
}

std::vector<std::string> Rows(const ILeaderboardDataProvider& provider) {
    std::vector<std::string> uids;
    for (int i = 0; i < provider.TotalCount(); ++i)
        uids.push_back(provider[i].playerUid);
    return uids;
}

TEST(PlayerRank, ClearsThenRateThenFewerQuestionsAndANaNRanksLowest) {
    // A positive result means that the loose values beat the entry, a negative one that they lose,
    // and zero is a full tie.
    const auto entry = Player("a", 5, 0.5f, 20);
    EXPECT_GT(ComparePlayerRank(6, 0.1f, 99, entry), 0);
    // Clears decide first: 4 against 5 loses despite a perfect rate and no questions at all.
    EXPECT_LT(ComparePlayerRank(4, 1.0f, 0, entry), 0);
    EXPECT_GT(ComparePlayerRank(5, 0.6f, 99, entry), 0);
    EXPECT_GT(ComparePlayerRank(5, 0.5f, 19, entry), 0);
    EXPECT_EQ(ComparePlayerRank(5, 0.5f, 20, entry), 0);
    // Ordinary float comparisons with NaN are false both ways, which would make it tie with any
    // rate and let the 0 questions win. Here it loses to 0.5 outright, while two NaN rates are
    // equal and leave the decision to the questions.
    EXPECT_LT(ComparePlayerRank(5, NAN, 0, entry), 0);
    EXPECT_EQ(ComparePlayerRank(5, NAN, 20, Player("n", 5, NAN, 20)), 0);
}

TEST(MobilePlayerBoard, PlacesTheLocalPlayerByTheLiveValues) {
    const auto a = Player("a", 9, 0.9f, 10), b = Player("b", 5, 0.5f, 20), c = Player("c", 1, 0.1f, 30);
    struct Case {
        const char* what;
        std::vector<std::string> order;
        LeaderboardLocalPlayer local;
        std::vector<std::string> rows;
        // Kept apart from the rows because a player with an empty uid has a rank but no row.
        int rank;
    };
    // With 2 clears the server's first place for "me" is ignored: a has 9 and b has 5, c has 1, so
    // the rank is 2. With 3 clears and the order a, ghost, c, the ghost cannot be compared and
    // stays ahead, which also gives 2. With an empty uid, 6 clears fall between 9 and 5, so the
    // rank is 1 although no row is added.
    const Case cases[] = {
        {"above every entry", {"a", "b", "c"}, Me("me", 10, 0, 0), {"me", "a", "b", "c"}, 0},
        {"equal to an entry goes after it", {"a", "b", "c"}, Me("me", 5, 0.5f, 20), {"a", "b", "me", "c"}, 2},
        {"below every entry", {"a", "b", "c"}, Me("me", 0, 0, 0), {"a", "b", "c", "me"}, 3},
        {"listed too high by the server", {"me", "a", "b", "c"}, Me("me", 2, 0, 0), {"a", "b", "me", "c"}, 2},
        {"ranked uids without an entry are never beaten",
         {"a", "ghost", "c"},
         Me("me", 3, 0, 0),
         {"a", "ghost", "me", "c"},
         2},
        {"an empty uid takes no row", {"a", "b", "c"}, Me("", 6, 0, 0), {"a", "b", "c"}, 1},
        {"no profile at all", {"a", "b", "c"}, LeaderboardLocalPlayer{std::nullopt, 0, 0, 0}, {"a", "b", "c"}, 3},
    };
    for (const auto& each : cases) {
        MobilePlayerLeaderboardDataProvider provider;
        provider.SetDataSource(MobileBoard(each.order, {a, b, c}), each.local);
        EXPECT_EQ(Rows(provider), each.rows) << each.what;
        EXPECT_EQ(provider.GetLocalPlayerCell().rank, each.rank) << each.what;
    }
}

TEST(MobilePlayerBoard, ShowsTheLocalRowWithItsValuesAndAnUndescribedUidAsADefaultPlayer) {
    MobilePlayerLeaderboardDataProvider provider;
    provider.SetDataSource(MobileBoard({"a", "ghost"}, {Player("a", 9, 0.8f, 10)}), Me("me", 3, 0.8f, 7));

    // The 3 clears lose to a's 9 and a ghost is never beaten, so the local row comes third, at
    // index 2.
    const auto mine = provider[2];
    EXPECT_EQ(mine.rank, 2);
    EXPECT_EQ(mine.playerName, "我");
    EXPECT_EQ(mine.playerComment, "留言");
    EXPECT_EQ(mine.portrait, "103");
    EXPECT_EQ(mine.badge, "203");
    // On a player board the left value is the number of questions, the right one the rate as a
    // percentage with two decimals, and the highlighted one the clears.
    EXPECT_EQ(mine.normalFieldLeftValue, "7");
    EXPECT_EQ(mine.normalFieldRightValue, "80.00%");
    EXPECT_EQ(mine.highlightedFieldValue, "3");

    const auto listed = provider[0];
    EXPECT_EQ(listed.playerName, "name-a");
    EXPECT_EQ(listed.highlightedFieldValue, "9");

    const auto ghost = provider[1];
    EXPECT_EQ(ghost.rank, 1);
    EXPECT_EQ(ghost.playerUid, "ghost");
    EXPECT_EQ(ghost.playerName, "zuda");
    EXPECT_EQ(ghost.portrait, "101");
    EXPECT_EQ(ghost.badge, "201");
    // Tests presence, not content: an undescribed player has no values, rather than values of
    // zero.
    EXPECT_FALSE(ghost.normalFieldLeftValue || ghost.normalFieldRightValue || ghost.highlightedFieldValue);

    EXPECT_TRUE(provider.ContainsUid("a"));
    EXPECT_FALSE(provider.ContainsUid("me")) << "the player counts only when the server lists them";
    // Being ranked is not enough. The uid must also have an entry, although the board does show a
    // row for it.
    EXPECT_FALSE(provider.ContainsUid("ghost"));
}

TEST(PlayerBoards, KeepTwoHundredRowsAndCountTheLocalRankBeyondThem) {
    std::vector<std::string> ids;
    std::vector<PlayerLeaderboardEntry> entries;
    auto steam = std::make_shared<SteamPlayerLeaderboard>();
    for (int i = 0; i < 250; ++i) {
        ids.push_back("p" + std::to_string(i));
        // Clears fall by one per place, from 1000 for p0 to 751 for p249. Rate and questions are
        // the same throughout, so clears alone decide.
        entries.push_back(Player(ids.back(), 1000 - i, 0.5f, 10));
        steam->details.push_back(entries.back());
    }
    MobilePlayerLeaderboardDataProvider mobile;
    SteamPlayerLeaderboardDataProvider desktop;
    // With 802 clears the player ties with p198 and goes after it, at rank 199, the last row kept.
    // With 801 the tie is with p199, and rank 200 lies just past the rows. With 0 all 250 entries
    // are ahead, so the rank goes on counting although the row is cut.
    for (auto [clears, rank, ownRowShown] : {std::tuple{802, 199, true}, {801, 200, false}, {0, 250, false}}) {
        // Both providers are reused across the rounds, so each new source has to replace the
        // previous rows and rank completely.
        mobile.SetDataSource(MobileBoard(ids, entries), Me("me", clears, 0.5f, 10));
        desktop.SetDataSource(steam, Me("me", clears, 0.5f, 10));
        for (const ILeaderboardDataProvider* provider :
             {static_cast<ILeaderboardDataProvider*>(&mobile), static_cast<ILeaderboardDataProvider*>(&desktop)}) {
            EXPECT_EQ(provider->TotalCount(), 200) << clears << " clears";
            EXPECT_EQ(provider->GetLocalPlayerCell().rank, rank) << clears << " clears";
            EXPECT_EQ((*provider)[199].playerUid == "me", ownRowShown) << clears << " clears";
        }
    }
}

TEST(SteamPlayerBoard, DropsTheServersPlaceForThePlayerAndFillsItsSlotWithTheLocalRow) {
    auto board = std::make_shared<SteamPlayerLeaderboard>();
    // The server puts the player first with 99 clears, but the live value is 6. That entry is
    // taken out and the local row goes between 9 and 5.
    board->details = {Player("me", 99, 1, 0), Player("a", 9, 0.9f, 10), Player("b", 5, 0.5f, 20)};
    // Starting without a board is allowed; the rows come from the source set next.
    SteamPlayerLeaderboardDataProvider provider(nullptr);
    provider.SetDataSource(board, Me("me", 6, 0, 0));
    EXPECT_EQ(Rows(provider), (std::vector<std::string>{"a", "me", "b"}));
    EXPECT_EQ(provider[1].playerName, "我");
    // The inserted local row counts in the ranks of those after it: b is second among the other
    // players but has rank 2, not 1.
    EXPECT_EQ(provider[2].rank, 2);
    EXPECT_TRUE(provider.ContainsUid("me"));
}

TEST(CreatorBoard, CountsNoMoreRowsThanItHoldsAndShowsThePlayerOnlyWhenListed) {
    auto board = std::make_shared<CreatorLeaderboard>();
    // The server claims five rows but sends two. The count follows the entries held, so that an
    // index below it has an entry behind it.
    board->total = 5;
    board->details = {{"a", "甲", "102", "202", "", 30, 4, 2, 0}, {"me", "旧名", "101", "201", "", 12, 3, 1, 0}};
    CreatorLeaderboardDataProvider provider(board);
    EXPECT_EQ(provider.TotalCount(), 2);
    EXPECT_EQ(provider[0].normalFieldLeftValue, "4");
    EXPECT_EQ(provider[0].normalFieldRightValue, "2");
    EXPECT_EQ(provider[0].highlightedFieldValue, "30");

    // Changing the player alone updates the player's cell; the board need not be set again.
    provider.SetLocalPlayer(Me("me", 0, 0, 0));
    const auto listed = provider.GetLocalPlayerCell();
    EXPECT_EQ(listed.rank, 1);
    EXPECT_EQ(listed.playerName, "我") << "the stored profile, not the server's copy";
    EXPECT_EQ(listed.highlightedFieldValue, "12");

    provider.SetLocalPlayer(Me("stranger", 0, 0, 0));
    const auto absent = provider.GetLocalPlayerCell();
    // The profile is still shown for a player who is not listed, but with rank -1 and no values,
    // since this board takes its numbers from the listed entry and not from the local player.
    EXPECT_EQ(absent.rank, -1);
    EXPECT_EQ(absent.playerUid, "stranger");
    EXPECT_FALSE(absent.normalFieldLeftValue || absent.normalFieldRightValue || absent.highlightedFieldValue);
    EXPECT_FALSE(provider.ContainsUid("stranger"));
}

} // namespace
