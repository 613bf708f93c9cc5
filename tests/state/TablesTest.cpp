/*
 * Checks the game's data from stored JSON to the texts a player reads: parsing, lookup by id,
 * translation, UI strings, per-run state, and the snapshots of stories and keyword sets. Plain
 * tests parse small literals and compare fields, while the Translations fixture feeds a GlobalDB
 * from an in-memory map of asset names. A table or locale is absent there simply because its name
 * is not in that map. Tables have to be loaded before a locale is applied, since a translation is
 * merged into rows that already exist. UIStrings and TmpData are shared by the whole process, so
 * the tests that change them also reset them.
 */
#include "engine/Log.h"
#include "state/Dates.h"
#include "state/GlobalDB.h"
#include "state/QKL18NTextConfig.h"
#include "state/SheetConfig/L18NString.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"

#include <array>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

using Json = nlohmann::ordered_json;

// Reading accepts an object with Item1 and Item2, an array, or an object with question and
// answers. Writing gives the last form, whichever one was read.
TEST(StoryQuestions, ReadEveryStoredFormAndWriteOne) {
    struct Case {
        const char* json;
        std::string question;
        std::vector<std::string> answers;
    };
    // In the array form the first element is the question, so ["Q"] gives "Q" without answers and
    // [] gives an empty question. Nulls inside the named form read as an empty text and an empty
    // list.
    for (const Case& c : {Case{R"({"Item1": "Q", "Item2": ["A", "B"]})", "Q", {"A", "B"}}, Case{R"(["Q"])", "Q", {}},
                          Case{R"([])", "", {}}, Case{R"({"question": null, "answers": null})", "", {}}}) {
        const auto question = Json::parse(c.json).get<StoryQuestion>();
        EXPECT_EQ(question.question, c.question) << c.json;
        EXPECT_EQ(question.answers, c.answers) << c.json;
        // This relies on ordered_json, which keeps insertion order. A plain nlohmann::json sorts
        // its keys, and "answers" would then come first.
        EXPECT_EQ(Json(question).begin().key(), "question") << c.json;
    }
    // A null in place of the whole object leaves the question unset, which is not the same as the
    // empty text that a null "question" field gives.
    EXPECT_FALSE(Json(nullptr).get<StoryQuestion>().question);
    // Bare scalars are refused, and the message must name the kind of token met. Only the first
    // entry spells out std::pair; the others take their type from it.
    for (auto [json, token] : {std::pair{"\"Q\"", "String"}, {"3", "Integer"}, {"0.5", "Float"}, {"true", "Boolean"}})
        try {
            Json::parse(json).get<StoryQuestion>();
            ADD_FAILURE() << json << " was read";
        } catch (const nlohmann::json::exception& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(std::string("Unsupported token for T: ") + token));
        }
}

TEST(Tables, KeepTheirStoredOrderAndThrowForAMissingId) {
    // The ids are chosen so that the orders differ: sorted as strings, "10" would come before "9".
    const auto table = StoryConfig::FromJson(Json::parse(R"({"9": {"id": "9"}, "10": {"id": "10", "narrator": 1}})"));
    std::vector<std::string> ids;
    for (const auto& [id, row] : table)
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"9", "10"}));
    // Narrator 1 is the night narrator, so the row is not a day story.
    EXPECT_FALSE(table["10"].IsDay());
    // The two lookups differ on a missing id: the index operator throws, while TryGetValue returns
    // an empty result that the caller has to test.
    EXPECT_THROW(table["11"], std::out_of_range);
    EXPECT_FALSE(table.TryGetValue("11"));
}

TEST(Tables, FindAStorysChapter) {
    ChapterConfig chapters(QKDataConfig<ChapterConfigDB>::FromJson(
        Json::parse(R"({"1": {"id": "1", "storyRef": ["a", "x"]}, "2": {"id": "2", "storyRef": ["b", "c", "x"]}})")));
    // "x" is listed by both chapters, at index 1 of the first and index 2 of the second. The first
    // chapter in stored order wins, and the index counts from zero within that chapter's storyRef.
    // An unknown story gives no chapter and -1.
    EXPECT_EQ(chapters.GetChapterAndInd("x"), (std::pair{std::optional<std::string>("1"), 1}));
    EXPECT_EQ(chapters.GetChapterAndInd("c"), (std::pair{std::optional<std::string>("2"), 1}));
    EXPECT_EQ(chapters.GetChapterAndInd("z"), (std::pair{std::optional<std::string>(), -1}));
}

// A target belongs either to the features or to the stats. Asking for the other kind throws
// instead of returning a default, so callers must know which kind they hold.
TEST(Tables, EffectTargetsMapOntoTheirKind) {
    InventoryLevelEffectConfigDB effect;
    effect.target = InventoryGrowthEffectTarget::WrongAnswerNum;
    EXPECT_EQ(effect.FeatureTarget(), InventoryGrowthFeatureTarget::WrongAnswerNum);
    EXPECT_THROW(effect.StatTarget(), std::out_of_range);
    effect.target = InventoryGrowthEffectTarget::StaRecoverySecondsReduction;
    EXPECT_EQ(effect.StatTarget(), InventoryGrowthStatTarget::StaRecoverySecondsReduction);
    EXPECT_THROW(effect.FeatureTarget(), std::out_of_range);
    // An effect without any title data still gives an empty text that can be shown.
    EXPECT_EQ(effect.GetTitle(), "");
    EXPECT_EQ(InventoryDetailData{}.tokenCount, 1);
}

TEST(Keywords, FindLocksAndKeys) {
    // Two main keywords share one lock, one key opens two locks through a list, and the last
    // "unlock" has a type that is neither text nor list.
    auto set = Json::parse(R"({"mainKeywords": [
        {"mainKey": "a", "depend": "lock", "subKeys": []},
        {"mainKey": "b", "depend": "lock", "subKeys": [{"subKey": "s", "unlock": ["red", "blue"]}]},
        {"mainKey": "c", "subKeys": [{"subKey": "t", "unlock": 3}]}]})")
                   .get<StoryKeywordsDB>();
    auto [found, first] = set.ContainsLock("lock");
    ASSERT_TRUE(found);
    EXPECT_EQ(first->mainKey, "a");
    // Passing the previous match continues the search behind it, so repeated calls step through
    // every keyword with this lock: first "a", then "b".
    EXPECT_EQ(set.ContainsLock("lock", first).second->mainKey, "b");
    EXPECT_EQ(set.ContainsKey("red").second->subKey, "s");
    // A number is not a usable key. It leaves the field unset and does not fail the whole set.
    EXPECT_FALSE(set.mainKeywords[2].subKeys[0].unlock);
}

class Translations : public ::testing::Test {
protected:
    // The source and English texts differ on purpose: "i" has five details against three
    // translated ones, "j" has no translation, "t" has one question against two, and the keyword
    // translation has surplus entries.
    std::map<std::string, std::string> assets{
        {"Config/InventoryConfig",
         R"({"i": {"id": "i", "title": "物", "details": [{"desc": "1"}, {"desc": "2"}, {"desc": "3"}, {"desc": "4"}, {"desc": "5"}]},
             "j": {"id": "j", "title": "乙"}})"},
        {"Config/StoryConfig",
         R"({"s": {"id": "s", "title": "题", "questions": [{"question": "q", "answers": ["a"]}, {"question": "q2"}]},
             "t": {"id": "t", "title": "题", "questions": [{"question": "q", "answers": ["a"]}]}})"},
        {"Config/KeywordConfig",
         R"({"s": {"id": "s", "mainKeywords": [{"mainKey": "钥", "depend": "锁", "subKeys": [{"subKey": "子", "answerResult": 2}]}]}})"},
        {"Config/ChapterConfig", R"({"1": {"id": "1", "storyRef": ["s"]}})"},
        {"Localization/en/Config/InventoryConfigL18N",
         R"({"i": {"id": "i", "title": "Thing", "details": ["one", "two", "three"]}})"},
        {"Localization/en/Config/StoryConfigL18N",
         R"({"s": {"id": "s", "title": null, "questions": [{"question": "Q1", "answers": ["A"]}, {"question": "Q2"}]},
             "t": {"id": "t", "questions": [{"question": "Q1", "answers": ["A"]}, {"question": "Q2"}]}})"},
        {"Localization/en/Config/KeywordConfigL18N",
         R"({"s": {"mainKeywords": [{"mainKey": "Key", "subKeys": [{"subKey": "Sub", "answerStatement": "It is"}, {"subKey": "extra"}]}, {"mainKey": "extra"}]}})"},
    };
    // The reader looks names up in assets at call time, and nullopt stands for a missing asset. It
    // captures the fixture, so assets is declared before db and outlives it.
    GlobalDB db{[this](const std::string& name) -> std::optional<std::string> {
        const auto found = assets.find(name);
        return found == assets.end() ? std::nullopt : std::optional(found->second);
    }};
};

TEST_F(Translations, MergeTextsIntoTheSharedRowsInPlace) {
    db.LoadTables();
    EXPECT_EQ(GlobalDB::Instance(), &db);
    // No asset has this table's name, so the table stays empty while the others load.
    EXPECT_FALSE(db.InventoryLevelEffectData);
    // Taken before the reload so that its address can be compared afterwards. Code that holds a
    // row pointer depends on the merge writing into the same row and not replacing it.
    const InventoryConfigDB* item = db.InventoryData->TryGetValue("i");
    engine::LogCapture log;
    db.ReloadAll("en");

    EXPECT_EQ(db.InventoryData->TryGetValue("i"), item);
    EXPECT_EQ(item->title, "Thing");
    std::vector<std::string> descs;
    for (const auto& detail : *item->details)
        descs.push_back(*detail.desc);
    // Details are matched by position: the three translated texts replace the first three, and "4"
    // and "5" keep their source text.
    EXPECT_EQ(descs, (std::vector<std::string>{"one", "two", "three", "4", "5"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing localization data for inventory ID: j in locale: en"));
    EXPECT_EQ((*db.InventoryData)["j"].title, "乙");

    const StorysConfigDB& story = (*db.StorysFlowData)["s"];
    // An explicit null in the translation is taken over, so the source title "题" is gone, not kept
    // as a fallback.
    EXPECT_FALSE(story.title);
    ASSERT_EQ(story.questions.size(), 2u);
    EXPECT_EQ(story.questions[1].question, "Q2");
    EXPECT_EQ(story.questions[1].answers, std::vector<std::string>{});
    const StorysConfigDB& other = (*db.StorysFlowData)["t"];
    ASSERT_EQ(other.questions.size(), 1u) << "a translation with another number of questions is not taken";
    EXPECT_EQ(other.questions[0].question, "q");

    // Keywords also merge by position. Fields the translation does not carry, here the lock and
    // the stored answer result 2, keep their source values, and the surplus second main keyword is
    // dropped.
    const MainKeywordData& main = (*db.KeywordsData)["s"].mainKeywords.at(0);
    EXPECT_EQ(main.mainKey, "Key");
    EXPECT_EQ(main.depend, "锁");
    EXPECT_EQ(main.subKeys.at(0).answerStatement, "It is");
    EXPECT_EQ(main.subKeys.at(0).answerResult, AnswerResult::Unrelated);
    EXPECT_EQ((*db.KeywordsData)["s"].mainKeywords.size(), 1u);
    // The count includes "t", although its questions were not taken.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "Story localization loaded for locale: en (2 stories)"));
}

TEST_F(Translations, AMissingTranslationKeepsTheTextsAndGoesOn) {
    db.LoadTables();
    engine::LogCapture log;
    // No asset exists for "ja". Both errors are expected, which shows that a failed story
    // translation does not keep the keyword translation from being tried.
    db.ReloadAll("ja");
    EXPECT_EQ((*db.StorysFlowData)["s"].title, "题");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error loading story localization for ja: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error loading keyword localization for ja: "));
}

TEST(UIStringTable, HoldsEveryKeyOnceWithItsSourceText) {
    std::set<std::string> keys;
    // Fields() pairs each key with a pointer to its live text, so insert() fails, and names the
    // key, if one is listed twice.
    for (const auto& [key, text] : UIStrings::Fields())
        EXPECT_TRUE(keys.insert(key).second) << key;
    // This number has to change whenever a UI string is added or removed.
    EXPECT_EQ(keys.size(), 283u);
    EXPECT_EQ(UIStrings::未知物品, "<color=#ABABAB>？？？</color>");
    EXPECT_EQ(UIStrings::未回答问题记录, "？？？");
    // The arguments fill the placeholders in order and arrive as finished text, so the caller does
    // the padding to two digits.
    EXPECT_EQ(UIStrings::Format(UIStrings::免费体力补给倒计时, "05", "09"), "补给 05:09");
    *UIStrings::Fields().front().second = "Simplified Chinese";
    // The write above went through the pointer from Fields() and changed the shared table, so
    // Reset has to bring the source text back.
    UIStrings::Reset();
    EXPECT_EQ(UIStrings::简体中文, "简体中文");
}

TEST(TransientState, CountsEachGoodQuestionRewardOncePerRun) {
    // The claims live in a process-wide instance, so one left by an earlier test would make the
    // first claim below fail.
    TmpData::Reset();
    EXPECT_TRUE(TmpData::Instance().TryAddGoodQuestionRewardClaim("s", 3));
    EXPECT_FALSE(TmpData::Instance().TryAddGoodQuestionRewardClaim("s", 3));
    // An empty story id is refused even though it was never claimed.
    EXPECT_FALSE(TmpData::Instance().TryAddGoodQuestionRewardClaim("", 3));
    TmpData::Reset();
    EXPECT_TRUE(TmpData::Instance().TryAddGoodQuestionRewardClaim("s", 3));
}

TEST_F(Translations, FollowEveryLocaleChangeOfTheLocalisationService) {
    // Declared before the GlobalDB that keeps a pointer to it, so that it is destroyed after it.
    novel::LocalizationService l10n({});
    GlobalDB service(
        [this](const std::string& name) -> std::optional<std::string> {
            const auto found = assets.find(name);
            return found == assets.end() ? std::nullopt : std::optional(found->second);
        },
        &l10n);
    // The task is already done on return, so the tables are in place before the locale changes
    // below.
    auto start = service.InitializeService();
    ASSERT_TRUE(start.IsDone());
    engine::LogCapture log;
    // Nothing here calls ReloadAll: selecting the locale alone must reach the tables, and by the
    // time this task is done.
    auto change = l10n.SelectLocale("en");
    ASSERT_TRUE(change.IsDone());
    EXPECT_EQ((*service.InventoryData)["i"].title, "Thing");
    service.DestroyService();
    EXPECT_FALSE(service.StorysFlowData);
}

TEST(UITextDocument, SplitsJoinedRowsAndLeavesOutMismatchedOnes) {
    const auto config = Json::parse(R"({"header": "h", "records": [{"key": "a|b", "value": "x|y", "comment": "two"},
        {"key": "c|d", "value": "z"}, {"key": "e|", "value": "v|"}, {"key": "plain", "value": "p|q"}]})")
                            .get<QKL18NTextConfig>();
    engine::LogCapture log;
    // Keys and values are split at the separator and paired by position. "a|b" with "x|y" gives
    // two records, and the row's comment is not carried over. "e|" with "v|" also yields a record
    // for the empty piece behind the separator. "plain" has no separator in its key, so its value
    // "p|q" stays whole.
    const auto document = config.ToManagedTextDocument('|');
    std::vector<std::array<std::string, 3>> records;
    for (const auto& record : document.records)
        records.push_back({record.key, record.value, record.comment});
    EXPECT_EQ(records, (std::vector<std::array<std::string, 3>>{
                           {"a", "x", ""}, {"b", "y", ""}, {"e", "v", ""}, {"", "", ""}, {"plain", "p|q", ""}}));
    EXPECT_EQ(document.header, "h");
    // Two keys against one value cannot be paired, so the whole row is left out and the pieces of
    // both sides are logged.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QKL18NTextConfig] Record key/value count mismatch for key: "
                                                      "c|d\n  Keys (2): [c], [d]\n  Values (1): [z]"));
    // GetRecord searches the rows as stored, not the split records, so "a" is unknown although the
    // document has it.
    EXPECT_EQ(config.GetRecord("plain")->Value, "p|q");
    EXPECT_FALSE(config.GetRecord("a"));
    EXPECT_THROW(Json::parse(R"({"header": "h"})").get<QKL18NTextConfig>(), std::invalid_argument);
}

TEST(StorySnapshots, CarryTheRowAndKeepTheRatiosOfTheExtras) {
    StorysConfigDB row;
    row.id = "u1";
    row.questions = {StoryQuestion("q", std::vector<std::string>{"a"})};
    row.narrator = StoryNarrator::Night;
    StoryConfigDBSnapshot snapshot = SnapshotExtension::TakeSnapshot<StoryConfigDBSnapshot>(row);
    EXPECT_FALSE(snapshot.ugc);
    ASSERT_TRUE(snapshot.questions);
    EXPECT_EQ(snapshot.narrator, 1);

    const Json written = snapshot;
    const auto read = written.get<StoryConfigDBSnapshot>();
    StorysConfigDB copy;
    // This ratio is set before the copy and the snapshot below gives none, so it has to survive
    // while the rest of the extras is overwritten.
    copy.ugc.emplace().bgSizeRatio = {2, 3};
    copy.questions = {StoryQuestion("old", std::vector<std::string>{})};
    StoryConfigDBSnapshot withExtras = read;
    withExtras.ugc = StoryFlowUgcDataSnapshot{Dates::Utc(2026, 1, 2), "bg.jpg", std::nullopt};
    // An unset list means no questions: the copy must clear its old question, not keep it.
    withExtras.questions.reset();
    copy.CopyFromSnapshotData(withExtras);
    EXPECT_EQ(copy.id, "u1");
    EXPECT_FALSE(copy.IsDay());
    EXPECT_TRUE(copy.questions.empty());
    EXPECT_EQ(copy.ugc->bg, "bg.jpg");
    EXPECT_EQ(copy.ugc->bgSizeRatio, glm::vec2(2, 3));

    // A row without extras gets them from the snapshot, with ratios starting at 1 to 1.
    StorysConfigDB fresh;
    fresh.CopyFromSnapshotData(withExtras);
    EXPECT_EQ(fresh.ugc->truthImageSizeRatio, glm::vec2(1, 1));
    // An extArg of the wrong type reads as empty text and does not make the snapshot unreadable.
    EXPECT_EQ(Json::parse(R"({"extArg": {}})").get<StoryConfigDBSnapshot>().extArg, "");
}

TEST(KeywordSnapshots, ReshapeTheSetToTheSnapshot) {
    StoryKeywordsDB set;
    set.mainKeywords.resize(5);
    set.mainKeywords[0].subKeys.resize(2);
    set.mainKeywords[0].subKeys[1].unlock = "lock";
    const auto snapshot = SnapshotExtension::TakeSnapshot<StoryKeywordDBSnapshot>(set);
    ASSERT_EQ(snapshot.mainKeywords->size(), 5u);
    // An empty sub keyword list travels as unset, not as an empty list.
    EXPECT_FALSE((*snapshot.mainKeywords)[1].subKeys);

    const Json written = snapshot;
    EXPECT_EQ(written["mainKeywords"][0]["subKeys"][1]["unlock"], "lock");
    auto three = written.get<StoryKeywordDBSnapshot>();
    three.mainKeywords->resize(3);
    // Kept to show that shrinking from five keywords to three reuses the existing elements, so the
    // first one stays at its address.
    const MainKeywordData* first = &set.mainKeywords[0];
    set.CopyFromSnapshotData(three);
    EXPECT_EQ(set.mainKeywords.size(), 3u);
    EXPECT_EQ(&set.mainKeywords[0], first);
    EXPECT_EQ(set.mainKeywords[0].subKeys[1].unlock, "lock");

    // An unset keyword list empties the set, just as unset questions empty a story.
    set.CopyFromSnapshotData(StoryKeywordDBSnapshot{});
    EXPECT_TRUE(set.mainKeywords.empty());
}

TEST(SixLocaleTexts, PickTheirLocaleOrElseSimplifiedChinese) {
    L18NString text("简", "繁", "en");
    text.ptbr = "pt";
    // Locale names are matched exactly: "EN" is not "en", so it falls back to Simplified Chinese
    // like the unsupported "ru".
    for (auto [locale, expected] : {std::pair{"pt-BR", "pt"}, {"zh-TW", "繁"}, {"EN", "简"}, {"ru", "简"}})
        EXPECT_EQ(text.GetLocalized(locale), expected) << locale;
    // An unset text for "ja" comes back unset, not as the Chinese one. The lists below behave
    // alike: "en" is empty, while "vi" falls back.
    EXPECT_FALSE(text.GetLocalized("ja"));
    const L18NListString lists(std::vector<std::string>{"甲"}, std::nullopt, std::nullopt);
    EXPECT_TRUE(lists.GetLocalized("en").empty());
    EXPECT_EQ(lists.GetLocalized("vi"), std::vector<std::string>{"甲"});
}
