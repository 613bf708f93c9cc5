/*
 * Builds a complete small game for each test: content tables in memory, a record for a new game,
 * and clocks and a timer that move only when told. Tests derive from StateTest, whose SetUp
 * installs its members as the process-wide clocks, timer and gateway before it creates the record,
 * and whose TearDown takes them out again. The gateway supplies a save provider that succeeds at
 * once and, unless a test sets one, no trusted clock.
 */
#pragma once

#include "engine/Clock.h"
#include "state/Dates.h"
#include "state/GameTimer.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/PlatformGateway.h"
#include "state/TmpData.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

/// Counts the saves that the rules start.
class CountingSaveProvider : public IGlobalSaveProvider {
public:
    bool SupportsCloudSave() const override { return false; }
    engine::Task<GlobalSaveOperationResult> SaveGlobal(bool) override {
        ++saves;
        // Returns a finished task, so code that waits for a save goes on without any frame being
        // run.
        return engine::FromResult(GlobalSaveOperationResult::Ok());
    }
    engine::Task<GlobalSaveOperationResult> LoadGlobal(bool) override {
        return engine::FromResult(GlobalSaveOperationResult::Ok());
    }
    engine::Task<GlobalSaveOperationResult> LoadGlobalBak() override {
        return engine::FromResult(GlobalSaveOperationResult::Ok());
    }
    engine::Task<GlobalSaveOperationResult> SaveGlobalBak() override {
        ++backups;
        return engine::FromResult(GlobalSaveOperationResult::Ok());
    }
    int saves = 0;
    int backups = 0;
};

/// A platform without a trusted clock: only the local daily refresh runs.
class LocalOnlyGateway : public IPlatformGateway {
public:
    std::shared_ptr<IGlobalSaveProvider> GetGlobalSaveProvider() override { return provider; }
    PlatformTimeManager* GetTimeManager() override { return clock; }
    std::shared_ptr<IAdProvider> GetAdProvider() override { return nullptr; }
    std::optional<std::string> GetLocale() override { return std::nullopt; }
    std::optional<std::string> InitializeFailure() const override { return startFailure; }
    engine::Task<std::optional<std::string>> SetUpPlatform() override { return engine::FromResult(setupFailure); }
    // Empty means that the platform started; a text here is the reason it did not.
    std::optional<std::string> startFailure;
    std::optional<std::string> setupFailure;
    std::shared_ptr<CountingSaveProvider> provider = std::make_shared<CountingSaveProvider>();
    // Not owned. A test that needs trusted time points this at a manager of its own.
    PlatformTimeManager* clock = nullptr;
};

/// Content tables small enough to read: eight chapters of eight stories ("1" to "64"), the inventory items the
/// set-up grants, and item "7" whose four details carry growth effects.
inline std::map<std::string, std::string> FixtureAssets() {
    using Json = nlohmann::ordered_json;
    // The keywords stay an empty object, so that table still exists as an asset but has no
    // entries.
    Json stories = Json::object(), keywords = Json::object(), chapters = Json::object();
    for (int chapter = 1; chapter <= 8; ++chapter) {
        Json refs = Json::array();
        for (int place = 1; place <= 8; ++place) {
            // Numbers the stories through all chapters: chapter 3, place 2 gives (3 - 1) * 8 + 2 =
            // 18. ClearStories uses the same formula, so the two have to change together.
            const std::string id = std::to_string((chapter - 1) * 8 + place);
            stories[id] = {{"id", id}, {"title", "题" + id}, {"narrator", chapter <= 4 ? 0 : 1}};
            refs.push_back(id);
        }
        chapters[std::to_string(chapter)] = {{"id", std::to_string(chapter)}, {"storyRef", refs}};
    }
    auto details = [](int count, int tokenCount) {
        Json cells = Json::array();
        for (int i = 0; i < count; ++i)
            cells.push_back({{"token", 0}, {"tokenCount", tokenCount}, {"desc", "细节" + std::to_string(i)}});
        return cells;
    };
    Json inventory = Json::object();
    auto item = [&](const std::string& id, int count, int tokenCount, int category = 0, const char* extArg = nullptr) {
        inventory[id] = {
            {"id", id}, {"title", "物" + id}, {"catagroy", category}, {"details", details(count, tokenCount)}};
        // Written only when given, so the other items have no such key at all.
        if (extArg)
            inventory[id]["extArg"] = extArg;
    };
    item("1", 3, 1);
    item("3", 2, 1);
    // The names after "effect:" must match ids in the effects table below.
    item("7", 4, 1, 0, "effect:fast,comp,adbonus");
    item("39", 2, 0);
    item("110", 1, 1);
    item("100", 1, 0);
    item("101", 1, 0, 5);
    item("201", 1, 0, 6);
    item("202", 1, 1, 6);
    Json effects = {
        {"fast", {{"id", "fast"}, {"category", 0}, {"target", 0}, {"value", 60}}},
        {"comp", {{"id", "comp"}, {"category", 0}, {"target", 3}, {"value", 1}}},
        {"adbonus", {{"id", "adbonus"}, {"category", 0}, {"target", 4}, {"value", 1}}},
        {"freehint", {{"id", "freehint"}, {"category", 1}, {"target", 12}, {"value", 0}}},
    };
    // The keys are the asset names that the database asks its reader for; a name missing here is
    // answered with nullopt.
    return {{"Config/StoryConfig", stories.dump()},
            {"Config/KeywordConfig", keywords.dump()},
            {"Config/ChapterConfig", chapters.dump()},
            {"Config/InventoryConfig", inventory.dump()},
            {"Config/InventoryLevelEffectConfig", effects.dump()}};
}

/// A new game on the fixture tables, on a virtual device clock and a manual game clock.
class StateTest : public ::testing::Test {
protected:
    // The default start is 10:00 on 18 June at UTC+8, well away from midnight, so a test can pass
    // a few hours without changing the date.
    explicit StateTest(engine::DateTime start = Dates::Utc(2026, 6, 18, 2, 0, 0)) : clock(start) {}

    void SetUp() override {
        // The device's time zone is UTC+8, so that its local day is the business day.
        setenv("TZ", "CST-8", 1);
        // Makes the C library read the new TZ value. In this notation the sign is reversed: -8
        // means eight hours ahead of UTC.
        tzset();
        engine::Clocks::Install(frameClock, clock, random);
        IGameTimer::Use(&timer);
        IPlatformGateway::Use(&gateway);
        TmpData::Reset();
        // The tables come before the growth service, which is built on them, and both come before
        // the record, whose new game is filled from the tables.
        db.LoadTables();
        growth.Start();
        GlobalData::SetInstance(std::make_shared<GlobalData>());
        record().CheckNewGame();
        record().Setup();
    }
    // Undoes the set-up in roughly the reverse order: the record goes first, and the clocks stay
    // until everything that may read them is gone.
    void TearDown() override {
        GlobalData::SetInstance(nullptr);
        growth.DestroyService();
        db.DestroyService();
        IPlatformGateway::Use(nullptr);
        IGameTimer::Use(nullptr);
        engine::Clocks::Uninstall();
    }

    GlobalData& record() { return *GlobalData::Instance(); }
    /// Moves the device clock and the game clock on together, as a running game does at time scale 1.
    void Pass(engine::Ticks span) {
        // The device clock moves first, so that a wait which ends during the timer's step already
        // sees the new time when it works out what is due.
        clock.Advance(span);
        timer.Advance(span);
    }
    // Counts from the first story of the chapter. A count above 8 would run on into the next one:
    // place 9 of chapter 1 is story 9, the first of chapter 2.
    void ClearStories(int chapter, int count) {
        for (int place = 1; place <= count; ++place)
            record().storyInfos.at(std::to_string((chapter - 1) * 8 + place)).clear = true;
    }
    // Takes one character per detail, so item "7" needs four. The item must already be in the
    // record. The states are written directly, so the growth cache is rebuilt here to match them.
    void OwnDetails(const std::string& item, const std::string& cells) {
        record().SwitchVariables.at(item) = SwitchVariable(std::vector<char>(cells.begin(), cells.end()));
        growth.RebuildCache();
    }

    engine::VirtualFrameClock frameClock;
    engine::VirtualDeviceClock clock;
    engine::DefaultRandom random{7};
    ManualGameTimer timer;
    LocalOnlyGateway gateway;
    std::map<std::string, std::string> assets = FixtureAssets();
    /// Reads the assets instead of `assets` when set.
    AssetReader reader;
    // Looks at the reader and the assets on each call, so a test can change either one before the
    // tables are loaded. The reader, when set, replaces the map completely; there is no fallback
    // to it.
    GlobalDB db{[this](const std::string& name) -> std::optional<std::string> {
        if (reader)
            return reader(name);
        const auto found = assets.find(name);
        return found == assets.end() ? std::nullopt : std::optional(found->second);
    }};
    // Declared after the database it refers to, so it is built later and destroyed earlier.
    InventoryGrowthService growth{db};
};
