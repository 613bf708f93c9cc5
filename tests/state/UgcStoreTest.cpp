/*
 * Tests how player-made puzzles are kept on disk and judged before publishing. The UgcStore tests
 * work on real files in a temporary player folder: a save writes Ugcs/<key>/main.zuro, and a load
 * scans the folders again and fills the maps of PersistentUgcData, which the tests then compare.
 * Files that a save would not produce are planted directly. The UgcRecord tests need no puzzle
 * files and check a single puzzle: its locks and keys, the rules for uploading, the content report
 * and the snapshot sent as JSON.
 */
#include "StateFixture.h"

#include "core/Utils/Base64.h"
#include "engine/io/Files.h"
#include "engine/render/Bitmap.h"
#include "novel/state/Deflate.h"
#include "state/GlobalBehavior.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/UgcFile.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A missing file reads as a marker text, so a comparison reports it without a separate check. Two
// missing files compare equal, however.
std::string fileText(const fs::path& path) {
    return engine::ReadFile(path).value_or("<missing>");
}

/// The "main.zuro" content of any JSON text, so that tests can plant files the game would never write.
std::string zuroOf(std::string_view json) {
    return EncodeUgcFile(json);
}

} // namespace

/// A saved player, a fresh player folder and an empty store.
class UgcStore : public StateTest {
protected:
    // The base class goes first because record() comes from it. The store is reset only after the
    // player folder points at the temporary home.
    void SetUp() override {
        StateTest::SetUp();
        // The process id keeps test programs that run side by side out of each other's files. The
        // folder is still cleared first, since an aborted run may have left one under the same id.
        home = fs::temp_directory_path() / ("vrellin-ugc-" + std::to_string(::getpid()));
        fs::remove_all(home);
        engine::SetPlayerFolder(home);
        PersistentUgcData::Reset();
        record().PlayerInfo.Name = "小汤";
        record().PlayerInfo.UID = "player-7";
    }
    // The player folder and the store outlive a test, so both are put back before the base class
    // takes down its own state.
    void TearDown() override {
        fs::remove_all(home);
        engine::SetPlayerFolder({});
        PersistentUgcData::Reset();
        StateTest::TearDown();
    }

    PersistentUgcData& store() { return PersistentUgcData::Instance(); }
    // Repeats the store's folder layout on purpose, so that the disk can be checked without asking
    // the code under test.
    fs::path folder(const std::string& key) { return home / "Ugcs" / key; }
    void plant(const std::string& folderName, const std::string& content) {
        fs::create_directories(folder(folderName));
        // The stream is a temporary and closes at the end of the statement, so the content is on
        // disk before the next scan.
        std::ofstream(folder(folderName) / "main.zuro", std::ios::binary) << content;
    }

    fs::path home;
};

TEST_F(UgcStore, ASavedPuzzleComesBackWholeAfterARestart) {
    auto puzzle = PersistentUgcInfo::CreateDefault("0b5c2a9e-1111-4222-8333-444455556666");
    auto& row = *puzzle->storyFlowData;
    // The texts contain a line break, quotes and angle brackets, which have to survive the JSON
    // escaping.
    row.story = "他喝了一口汤，\n然后哭了。";
    row.truth = "\"真相\" <align=center>";
    row.narrator = StoryNarrator::Night;
    // Both values are exact in binary, so the comparison below cannot fail through rounding.
    row.ugc->bgSizeRatio = {0.5f, 0.25f};
    auto& main = puzzle->storyKeywordData->mainKeywords[1];
    main.depend = "red";
    main.subKeys[2].unlock = "red";
    main.subKeys[2].answerResult = AnswerResult::Why;
    main.subKeys[2].good = true;
    GlobalBehavior::GamePersistentSave(puzzle, UgcSource::Mine);
    EXPECT_EQ(puzzle->storyAuthorInfo->Name, "小汤") << "the author card is the saved player";

    // Loading rebuilds the maps from the files, which stands in for a restart.
    GlobalBehavior::GameUgcDataLoad();
    ASSERT_EQ(store().MyUgc->size(), 1u);
    const auto& loaded = store().MyUgc->at(*puzzle->Key);
    // Comparing the JSON covers all written fields at once, including ones the test does not set.
    EXPECT_EQ(UgcInfoToJson(*loaded), UgcInfoToJson(*puzzle));
    // Own and imported puzzles share one folder; the two maps hold separate records.
    ASSERT_EQ(store().CodeUgc->size(), 1u);
    EXPECT_NE(store().CodeUgc->at(*puzzle->Key), loaded);
    EXPECT_TRUE(store().DownloadedUgc->empty()) << "no download folder is set";
}

TEST_F(UgcStore, OneDamagedFolderCostsNoOtherPuzzle) {
    auto good = PersistentUgcInfo::CreateDefault();
    GlobalBehavior::GamePersistentSave(good, UgcSource::Mine);
    // The wrapping adds 10 characters to the value, so the text is MaxJsonBytes + 10 long and just
    // over the limit.
    const std::string huge = "{\"Key\":\"" + std::string(PersistentUgcData::MaxJsonBytes, 'x') + "\"}";
    const std::string deflated = novel::DeflateRaw("{\"Key\":\"a\"}");
    // The folders below fail at different steps of reading: the Base64 text, the compressed
    // stream, the JSON syntax, the outer type, the field types, the nesting and the length.
    plant("not-base64", "这不是代码");
    plant("not-deflate", Utils::ToBase64(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    // Half of a valid stream, encoded correctly: Base64 decoding succeeds and only the
    // decompression finds the end missing.
    plant("cut-short", Utils::ToBase64({reinterpret_cast<const std::uint8_t*>(deflated.data()), deflated.size() / 2}));
    plant("bad-json", zuroOf("{\"Key\": "));
    plant("not-an-object", zuroOf("[1, 2]"));
    plant("wrong-types", zuroOf("{\"storyFlowData\": {\"title\": 12}}"));
    plant("too-deep", zuroOf(std::string(200, '[') + std::string(200, ']')));
    plant("too-long", zuroOf(huge));
    plant("empty", "");
    fs::create_directories(folder("no-file"));

    GlobalBehavior::GameUgcDataLoad();
    // Exactly one entry means that a damaged folder neither stops the scan nor shows up as a blank
    // puzzle.
    ASSERT_EQ(store().MyUgc->size(), 1u);
    EXPECT_TRUE(store().MyUgc->contains(*good->Key));
}

TEST_F(UgcStore, AFolderNameIsThePuzzlesIdentityWhateverItsFileSays) {
    // Deleting by such a key would reach outside the puzzle's own folder.
    for (const std::string inside : {"", "..", "../..", "another-puzzle"}) {
        // Each pass starts without the folder of the previous one.
        fs::remove_all(home / "Ugcs");
        // The same false name goes into the key and both inner ids, because loading has to
        // overwrite all three with the folder name.
        plant("copied", zuroOf(R"({"Key": ")" + inside + R"(", "storyFlowData": {"id": ")" + inside +
                               R"("}, "storyKeywordData": {"id": ")" + inside + R"("}})"));
        GlobalBehavior::GameUgcDataLoad();
        ASSERT_TRUE(store().MyUgc->contains("copied")) << inside;
        const auto& puzzle = *store().MyUgc->at("copied");
        EXPECT_EQ(puzzle.Key, "copied") << inside;
        EXPECT_EQ(puzzle.storyFlowData->id, "copied") << inside;
        EXPECT_EQ(puzzle.storyKeywordData->id, "copied") << inside;
    }
}

TEST_F(UgcStore, AKeyThatIsNotOneFolderNamesNoPath) {
    // The last key is built with an explicit length. Without it the literal would end at the zero
    // byte and become "a", an acceptable key.
    for (const std::string& key :
         std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "/etc", std::string("a\0b", 3)}) {
        EXPECT_EQ(store().GetUgcItemDir(key, UgcSource::Mine), std::nullopt) << key;
        EXPECT_EQ(store().GetUgcZuroPath(key, UgcSource::Mine), std::nullopt) << key;
    }
    // An ordinary key gives a path even though no such folder exists, so a result does not mean
    // that the puzzle was saved.
    EXPECT_EQ(store().GetUgcItemDir("abc", UgcSource::Mine), (home / "Ugcs" / "abc").string());
    EXPECT_EQ(store().GetUgcItemDir("abc", UgcSource::Workshop), std::nullopt) << "no download folder";

    auto puzzle = PersistentUgcInfo::CreateDefault();
    puzzle->Key = "..";
    EXPECT_THROW(GlobalBehavior::GamePersistentSave(puzzle, UgcSource::Mine), std::invalid_argument);
    // "Ugcs/.." is the home folder itself, so this is where a save under that key would have put
    // its file.
    EXPECT_FALSE(fs::exists(home / "main.zuro"));
}

TEST_F(UgcStore, APuzzleTooLongToReadIsRefusedAndTheOldFileKept) {
    auto puzzle = PersistentUgcInfo::CreateDefault();
    GlobalBehavior::GamePersistentSave(puzzle, UgcSource::Mine);
    const fs::path file = folder(*puzzle->Key) / "main.zuro";
    const std::string before = fileText(file);
    // The story alone fills the limit, so the JSON around it is certain to exceed it.
    puzzle->storyFlowData->story = std::string(PersistentUgcData::MaxJsonBytes, 'a');
    EXPECT_THROW(GlobalBehavior::GamePersistentSave(puzzle, UgcSource::Mine), std::length_error);
    // The length has to be checked before the old file is touched; otherwise a refused save would
    // cost the player the last good version.
    EXPECT_EQ(fileText(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder(*puzzle->Key)), {}), 1) << "no temporary file is left";

    auto fresh = PersistentUgcInfo::CreateDefault();
    fresh->storyFlowData->story = puzzle->storyFlowData->story;
    // The same refusal for a puzzle never saved before: the check must also come before the folder
    // is created.
    EXPECT_THROW(GlobalBehavior::GamePersistentSave(fresh, UgcSource::Mine), std::length_error);
    EXPECT_FALSE(fs::exists(folder(*fresh->Key))) << "a refused puzzle makes no folder";
}

TEST_F(UgcStore, NullPartsAndListsReadAsEmpty) {
    // Nulls stand at three depths here: a whole part, a list inside a part and an entry of a list.
    // The null entry still counts and becomes an empty keyword, hence two main keywords below.
    plant("sparse", zuroOf(R"({"storyAuthorInfo": null, "storyFlowData": {"questions": null, "ugc": null},
                               "storyKeywordData": {"mainKeywords": [{"mainKey": "门", "subKeys": null}, null]}})"));
    plant("bare", zuroOf(R"({"storyAuthorInfo": null, "storyFlowData": null, "storyKeywordData": null})"));
    GlobalBehavior::GameUgcDataLoad();
    ASSERT_EQ(store().MyUgc->size(), 2u);
    const auto& sparse = *store().MyUgc->at("sparse");
    ASSERT_NE(sparse.storyAuthorInfo, nullptr);
    EXPECT_TRUE(sparse.storyFlowData->questions.empty());
    ASSERT_EQ(sparse.storyKeywordData->mainKeywords.size(), 2u);
    EXPECT_TRUE(sparse.storyKeywordData->mainKeywords[0].subKeys.empty());
    const auto& bare = *store().MyUgc->at("bare");
    // Null parts are replaced by empty objects, so code that walks loaded puzzles can follow these
    // pointers.
    ASSERT_NE(bare.storyFlowData, nullptr);
    ASSERT_NE(bare.storyKeywordData, nullptr);
    // The file names no language, so this is the default.
    EXPECT_EQ(bare.Language, "zh-CN");
}

TEST_F(UgcStore, WithoutAProgressRecordTheScanLeavesEmptyMaps) {
    // Saved while the progress record still exists, because CreateDefault needs it and throws
    // std::logic_error without it, as the last check shows.
    GlobalBehavior::GamePersistentSave(PersistentUgcInfo::CreateDefault(), UgcSource::Mine);
    GlobalData::SetInstance(nullptr);
    GlobalBehavior::GameUgcDataLoad();
    // The maps exist but are empty, although a valid puzzle lies on disk. Callers can iterate over
    // them without testing for null.
    ASSERT_NE(store().MyUgc, nullptr);
    EXPECT_TRUE(store().MyUgc->empty());
    EXPECT_THROW(PersistentUgcInfo::CreateDefault(), std::logic_error);
}

TEST_F(UgcStore, DownloadedPuzzlesAreBoundToTheirFolder) {
    // Downloads are looked up only once this path is set, so it has to come before the load.
    TmpData::Instance().downloadUgcPath = (home / "downloads").string();
    fs::create_directories(home / "downloads" / "item-42");
    std::ofstream(home / "downloads" / "item-42" / "main.zuro") << zuroOf(R"({"Key": "x", "SteamItemId": "y"})");
    GlobalBehavior::GameUgcDataLoad();
    ASSERT_TRUE(store().DownloadedUgc->contains("item-42"));
    // The folder name replaces both the map key and the item id "y" from the file.
    EXPECT_EQ(store().DownloadedUgc->at("item-42")->SteamItemId, "item-42");
}

TEST_F(UgcStore, ThePreviewFollowsThePicturesThePlayerChose) {
    auto puzzle = PersistentUgcInfo::CreateDefault();
    const fs::path chosen = home / "chosen.jpg";
    engine::SaveImageFile(engine::Bitmap(64, 32), chosen);
    const fs::path bg = folder(*puzzle->Key) / "bg.jpg";
    const fs::path preview = folder(*puzzle->Key) / "preview.jpg";
    // An ASSERT inside the lambda leaves only the lambda, so a failed sync is reported but the
    // checks after it still run. No frames are run, so the task has to be done on return.
    auto sync = [&] {
        auto task = store().SyncMyUgcPreview(puzzle);
        ASSERT_TRUE(task.IsDone());
        ASSERT_FALSE(task.IsFaulted());
    };

    puzzle->storyFlowData->bg = chosen.string();
    sync();
    EXPECT_EQ(fileText(bg), fileText(chosen));
    // The chosen picture is 64 by 32 and the preview is always checked as a 512 square, whatever
    // the shape of its source.
    EXPECT_EQ(engine::LoadImageFile(preview).width, 512) << "the background, scaled";
    EXPECT_EQ(engine::LoadImageFile(preview).height, 512);

    // The folder's own picture is used in place, not copied onto itself.
    puzzle->storyFlowData->bg = bg.string();
    puzzle->storyAuthorInfo->Preview = preview.string();
    sync();
    EXPECT_EQ(fileText(bg), fileText(chosen));

    // The preview made from the background, kept to show that the next sync replaces it.
    const std::string scaled = fileText(preview);
    // Clearing the background must delete the copy in the puzzle's folder, and a chosen preview
    // that no longer exists must fall back to the default.
    puzzle->storyFlowData->bg = "";
    puzzle->storyAuthorInfo->Preview = (home / "gone.jpg").string();
    sync();
    EXPECT_FALSE(fs::exists(bg));
    EXPECT_NE(fileText(preview), scaled) << "the narrator's default preview";
    // The inequality above would also hold for a missing file, so this line is what shows that a
    // readable picture was written.
    EXPECT_NO_THROW(engine::LoadImageFile(preview));

    puzzle->Key = "..";
    // An unusable key is reported through the task and not thrown at the call, so callers have to
    // look at the task.
    auto refused = store().SyncMyUgcPreview(puzzle);
    EXPECT_TRUE(refused.IsFaulted());
}

// The record's own rules.

class UgcRecord : public StateTest {};

TEST_F(UgcRecord, TheDefaultPuzzleIsPlayableButNotPublishable) {
    auto puzzle = PersistentUgcInfo::CreateDefault();
    // 36 characters is the length of a UUID written with its hyphens.
    EXPECT_EQ(puzzle->Key->size(), 36u);
    EXPECT_EQ(puzzle->storyFlowData->id, puzzle->Key);
    EXPECT_EQ(puzzle->storyFlowData->questions.size(), 3u);
    EXPECT_EQ(puzzle->storyFlowData->questions[1].question, "问题2文本");
    std::string warning;
    // Two levels of checking: the default puzzle has consistent locks and statements and passes
    // this one, but its empty story fails the upload check below.
    EXPECT_TRUE(puzzle->ValidateUgcInfo(warning));
    EXPECT_EQ(warning, "");
    EXPECT_EQ(Utils::UgcContentCheck(*puzzle), "故事内容 文本为空。\n");
    std::optional<std::string> gap;
    EXPECT_FALSE(puzzle->CheckIfUploadable(gap));
    EXPECT_EQ(gap, "故事描述不能为空");
    // Every default puzzle gets a key of its own, which matters because the key becomes its folder
    // name.
    EXPECT_NE(PersistentUgcInfo::CreateDefault()->Key, puzzle->Key);
}

TEST_F(UgcRecord, LocksAndKeysMatchByColour) {
    struct Case {
        std::vector<std::string> locks; // on main keywords 0, 1, ...
        std::vector<std::string> keys;  // on sub keyword 0 of main keywords 0, 1, ...
        std::string warning;
    };
    // An empty colour means no lock or no key. In order: a matching pair, a lock without a key,
    // two locks served by one key, a key without a lock, and a mismatch on both sides, which lists
    // the main keyword and the sub keyword together.
    const Case cases[] = {
        {{"", "red"}, {"red"}, ""},
        {{"", "red"}, {}, "关键词锁与钥匙不匹配，请检查。一级关键词：选项文本 \n"},
        {{"red", "red"}, {"", "", "red"}, ""},
        {{}, {"blue"}, "关键词锁与钥匙不匹配，请检查。二级关键词：选项文本 "},
        {{"", "红色"}, {"绿色"}, "关键词锁与钥匙不匹配，请检查。一级关键词：选项文本 \n二级关键词：选项文本 "},
    };
    for (const auto& [locks, keys, expected] : cases) {
        auto puzzle = PersistentUgcInfo::CreateDefault();
        auto& mains = puzzle->storyKeywordData->mainKeywords;
        // Only the listed positions are written; the other keywords keep their default values.
        for (std::size_t i = 0; i < locks.size(); ++i)
            mains[i].depend = locks[i];
        for (std::size_t i = 0; i < keys.size(); ++i)
            mains[i].subKeys[0].unlock = keys[i];
        std::string warning;
        // An empty expected warning stands for a valid puzzle.
        EXPECT_EQ(puzzle->ValidateUgcInfo(warning), expected.empty()) << expected;
        EXPECT_EQ(warning, expected);
    }
}

TEST_F(UgcRecord, AStatementIsNeededOnlyWhereAQuestionIsAsked) {
    auto puzzle = PersistentUgcInfo::CreateDefault();
    auto& sub = puzzle->storyKeywordData->mainKeywords[0].subKeys[3];
    // Without a keyword text there is nothing to ask, so the missing statement is accepted. Once
    // the text is "汤", the same gap is an error that names the main and the sub keyword.
    sub.subKey = "";
    sub.answerStatement = std::nullopt;
    std::string warning;
    EXPECT_TRUE(puzzle->ValidateUgcInfo(warning));
    sub.subKey = "汤";
    EXPECT_FALSE(puzzle->ValidateUgcInfo(warning));
    EXPECT_EQ(warning, "检测到空描述：选项文本 汤");
}

TEST_F(UgcRecord, PublishingChecksOnlyTheFirstFourKeywords) {
    auto puzzle = PersistentUgcInfo::CreateDefault();
    puzzle->storyFlowData->story = "故事";
    puzzle->storyFlowData->truth = "真相";
    auto& mains = puzzle->storyKeywordData->mainKeywords;
    // A fifth keyword is added and blanked without any effect, whereas blanking index 3, the
    // fourth, makes the upload fail.
    mains.push_back(mains[0]);
    mains[4].mainKey = "";
    std::optional<std::string> warning;
    EXPECT_TRUE(puzzle->CheckIfUploadable(warning));
    EXPECT_EQ(warning, std::nullopt);
    mains[3].mainKey = "";
    EXPECT_FALSE(puzzle->CheckIfUploadable(warning));
    EXPECT_EQ(warning, "主关键词、子关键词及其前四个关键词描述不能为空");
}

TEST_F(UgcRecord, TheContentReportNumbersQuestionsAndNamesKeywords) {
    auto puzzle = PersistentUgcInfo::CreateDefault();
    // Spaces around a text do not count, and a text of spaces alone, as in question 3 below, is
    // reported as empty.
    puzzle->storyFlowData->story = "  故事  ";
    puzzle->storyFlowData->truth = "真相";
    puzzle->storyFlowData->questions[1].answers = std::vector<std::string>{"是", "否"};
    puzzle->storyFlowData->questions[2].question = " ";
    // The report counts from one, so questions[1] appears as question 2. It collects every
    // finding, one to a line, and does not stop at the first.
    EXPECT_EQ(Utils::UgcContentCheck(*puzzle), "问题2选项 不足3个。\n问题3 文本为空。\n");
    // Takes the main keywords from four to three, and then the sub keywords of the first from four
    // to three, so each count is one short.
    puzzle->storyKeywordData->mainKeywords.pop_back();
    puzzle->storyKeywordData->mainKeywords[0].mainKey = "门";
    puzzle->storyKeywordData->mainKeywords[0].subKeys.pop_back();
    EXPECT_EQ(Utils::UgcContentCheck(*puzzle),
              "问题2选项 不足3个。\n问题3 文本为空。\n关键词 不足4个。\n门子关键词 不足4个。\n");
}

TEST_F(UgcRecord, ASnapshotNamesTheLocalPlayerAndTravelsAsJson) {
    record().PlayerInfo.Name = "现在的我";
    auto puzzle = PersistentUgcInfo::CreateDefault();
    // The card's name differs from the saved player's, which shows that the snapshot takes the
    // name from the player record and not from the card.
    puzzle->storyAuthorInfo->Name = "过去的我";
    puzzle->storyFlowData->questions.clear();
    puzzle->storyKeywordData->mainKeywords[0].subKeys[1].unlock = "blue";
    PersistentUgcInfoSnapshot snapshot;
    puzzle->PopulateSnapshotData(snapshot);
    EXPECT_EQ(snapshot.storyAuthorInfo->name, "现在的我");
    EXPECT_EQ(snapshot.storyFlowData->questions, std::nullopt) << "an empty list travels as null";

    const nlohmann::ordered_json json = snapshot;
    EXPECT_TRUE(json["storyFlowData"]["questions"].is_null());
    PersistentUgcInfoSnapshot back = json.get<PersistentUgcInfoSnapshot>();
    // Starts blank, so the values compared below have come through the JSON and not from the
    // original puzzle.
    PersistentUgcInfo copy;
    copy.CopyFromSnapshotData(back);
    EXPECT_EQ(copy.Key, puzzle->Key);
    EXPECT_EQ(copy.storyAuthorInfo->Name, "现在的我");
    EXPECT_EQ(copy.storyKeywordData->mainKeywords[0].subKeys[1].unlock, "blue");
    EXPECT_EQ(copy.storyKeywordData->mainKeywords.size(), 4u);
}
