/*
 * Checks the record that a new game builds, its trip through JSON and its repair when an older
 * save lacks entries. The fixture supplies a record that has already been set up; the save tests
 * turn it into JSON, read that into another record and compare. Setup adds what the tables have
 * and the record lacks but leaves existing values alone, so it can run again on any loaded record.
 * The last tests cover how switches grow and how an author block takes the player's profile.
 */
#include "StateFixture.h"

#include "state/JsonFields.h"
#include "state/StoryAuthorInfo.h"

using Json = nlohmann::ordered_json;

using NewGame = StateTest;

TEST_F(NewGame, StartsWithTheGivenValues) {
    GlobalData& r = record();
    EXPECT_TRUE(r.gameStarted);
    ASSERT_TRUE(r.uid);
    // 36 characters is the length of a UUID written with its hyphens.
    EXPECT_EQ(r.uid->size(), 36u);
    EXPECT_EQ(r.PlayerInfo.UID, r.uid);
    EXPECT_EQ(r.TotalSta(), 25);
    EXPECT_EQ(r.piece.Value(), 1);
    EXPECT_EQ(r.GameToken(), 5);
    EXPECT_EQ(r.storyInfos.size(), 64u);
    for (const auto& [id, story] : r.storyInfos)
        EXPECT_TRUE(story.locked == 1 && !story.clear) << id;
    for (int chapter = 1; chapter <= 8; ++chapter)
        EXPECT_EQ(r.chapterInfos.at(std::to_string(chapter)).Unlocked, chapter == 1 || chapter == 5) << chapter;
    EXPECT_EQ(r.SwitchVariables.at("pymon").ToString(), "100000001000");
    EXPECT_EQ(r.SwitchVariables.at("day_story").ToString(), "1000000000");
    EXPECT_TRUE(r.GetActiveRedDot(GlobalData::RedDot_Promotion));
    EXPECT_TRUE(r.GetActiveRedDot(GlobalData::RedDot_Pymon));
    EXPECT_FALSE(r.GetActiveRedDot(GlobalData::RedDot_Community));
    EXPECT_EQ(static_cast<std::uint32_t>(r.dailyRewardClaimTokens->Secret()), 0xFFFF'FFFFu);
    // The first detail of "1" and all of "39" and "110" are offered; "100" and "201" are owned; the free detail
    // of "101" is owned, the paid one of "202" offered.
    for (auto [item, cells] : {std::pair{"1", "100"},
                               {"3", "00"},
                               {"39", "22"},
                               {"110", "1"},
                               {"100", "2"},
                               {"201", "2"},
                               {"101", "2"},
                               {"202", "1"}})
        EXPECT_EQ(r.SwitchVariables.at(item).ToString(), cells) << item;
    for (int item = 121; item <= 128; ++item)
        EXPECT_EQ(r.GetSwitchState(std::to_string(item), 0), '2') << item;
    EXPECT_EQ(r.liveStamMgr->currentTokenLimit, 54);
    EXPECT_TRUE(r.liveStamMgr->Started());
}

TEST_F(NewGame, SetupTwiceChangesNothing) {
    // The conversion makes an independent copy of the state at this point. Only what is saved gets
    // compared, so a change in an unsaved field would go unnoticed here.
    const Json before = record();
    record().Setup();
    record().CheckNewGame();
    EXPECT_EQ(Json(record()), before);
}

TEST_F(NewGame, SavedRecordReadsBackTheSame) {
    // These changes move the record off its starting values, so a field lost on the way back shows
    // up as a difference. The clear also refunds 3, taking stamina from 25 to 28.
    record().SetStoryClear("3");
    // Cell 12 lies past the ten cells of memory, so a switch that has grown goes through the save
    // as well.
    record().SetSwitchState("memory", 12, '2');
    record().KeywordCheckFlag.insert_or_assign(105, true);
    const Json saved = record();
    // The keys keep the spellings that saved records already have.
    for (const char* key : {"chapterInfos", "gameTokenInverted", "liveStamMgr", "dailyRewardClaimTokens"})
        EXPECT_TRUE(saved.contains(key)) << key;
    EXPECT_EQ(saved["PlayerInfo"]["Portriat"], "101");
    // Stamina is saved as the value minus a mask. The subtraction is done unsigned, where wrapping
    // round is well defined.
    EXPECT_EQ(saved["stam"]["myValue"], static_cast<int>(28u - static_cast<std::uint32_t>(GlobalData::StamMask)));
    // JSON object keys are strings, so the whole number 105 is saved as "105".
    EXPECT_EQ(saved["KeywordCheckFlag"]["105"], true);

    GlobalData copy;
    from_json(saved, copy);
    EXPECT_EQ(Json(copy), saved);
    EXPECT_EQ(copy.TotalSta(), 28);
    EXPECT_EQ(copy.liveStamMgr->lastRecoverTime, record().liveStamMgr->lastRecoverTime);
}

TEST(ProgressRecord, MissingKeysKeepTheConstructorsValues) {
    GlobalData r;
    from_json(Json::parse(R"({"GAMESTARTED": true, "SwitchVariables": {"x": {"data": ["1", "0", "2"]},
                                                                        "y": {"Data": ["2"]}}})"),
              r);
    // Keys are matched without regard to letter case: GAMESTARTED sets gameStarted, and both
    // "data" and "Data" fill a switch.
    EXPECT_TRUE(r.gameStarted);
    EXPECT_EQ(r.SwitchVariables.at("x").ToString(), "102");
    EXPECT_EQ(r.SwitchVariables.at("y").ToString(), "2");
    // Stamina without a key holds the stored number 0, which reads as its mask.
    EXPECT_EQ(r.stam.StoredValue(), 0);
    EXPECT_EQ(r.TotalSta(), GlobalData::StamMask);
    // Nothing in the text mentions either object: the constructor makes the ad reward state but
    // leaves the claim tokens empty.
    EXPECT_FALSE(r.dailyRewardClaimTokens);
    EXPECT_TRUE(r.dailyAdRewardState);
    EXPECT_EQ(r.PlayerInfo.Name, "zuda");
    // With no answers counted the rate is 0, not the result of dividing by zero.
    EXPECT_EQ(r.PlayerInfo.AnswerCorrectRate(), 0.0f);
}

TEST_F(NewGame, SetupBringsARecordUpToTheGrownTables) {
    Json saved = record();
    // Taking entries out imitates a save made when the tables were shorter.
    saved["storyInfos"].erase("64");
    saved["SwitchVariables"].erase("7");
    saved["SwitchVariables"].erase("100");
    auto old = std::make_shared<GlobalData>();
    from_json(saved, *old);
    // Installed before Setup, so anything that reaches the record through the global instance
    // finds this one and not the fixture's.
    GlobalData::SetInstance(old);
    old->Setup();
    EXPECT_EQ(old->storyInfos.at("64").locked, 1);
    EXPECT_EQ(old->SwitchVariables.at("7").Length(), 4);
    // A missing switch comes back with its new-game value, so an item owned from the start is
    // owned here too.
    EXPECT_EQ(old->GetSwitchState("100", 0), '2');
    EXPECT_NO_THROW(old->UpdateChapterProgress());
}

TEST(SwitchVariables, GrowWhenReadOrWrittenPastTheirEnd) {
    GlobalData r;
    r.AddSwitchIfNull("red_dot", 9, '0');
    // Reading past the end isn't an error, but it changes the record: asking for cell 20 stretches
    // nine cells to 21.
    EXPECT_EQ(r.GetSwitchState("red_dot", 20), '0');
    EXPECT_EQ(r.SwitchVariables.at("red_dot").Length(), 21);
    EXPECT_EQ(r.GetSwitchState("nothing", 3), '0');
    EXPECT_FALSE(r.GetSwitch("nothing"));
    r.SetSwitchState("made", 2, '1');
    // Writing to an unknown switch creates it with eight cells.
    EXPECT_EQ(r.SwitchVariables.at("made").ToString(), "00100000");
    // Growth works only upwards; a negative index throws.
    EXPECT_THROW(r.SwitchVariables.at("made").GetState(-1), std::out_of_range);
    EXPECT_FALSE(r.AllowUploadPlayerData());
    EXPECT_FALSE(r.UserTermAgreement());
    // The two questions above rest on this switch, which was never added by hand and has the
    // default eight cells afterwards.
    EXPECT_EQ(r.SwitchVariables.at("system").Length(), 8);
}

TEST_F(NewGame, AnAuthorBlockPublishesThePlayersProfile) {
    record().PlayerInfo.Name = "小夜";
    StoryAuthorInfo author;
    author.VersionIndex = 3;
    // The author's own name is never set here. Taking the snapshot pulls name and uid from the
    // current record, while the version index comes from the author.
    const auto snapshot = SnapshotExtension::TakeSnapshot<StoryAuthorInfoSnapshot>(author);
    EXPECT_EQ(snapshot.name, "小夜");
    EXPECT_EQ(snapshot.uid, record().uid);
    EXPECT_EQ(snapshot.versionIndex, 3);
    StoryAuthorInfo read;
    read.CopyFromSnapshotData(snapshot);
    EXPECT_EQ(read.Name, "小夜");
    // Without a current record there is no profile to copy, so the sync throws and doesn't keep
    // the old values silently.
    GlobalData::SetInstance(nullptr);
    EXPECT_THROW(author.SyncInfoFromGlobal(), std::logic_error);
}
