/*
 * Fills a fresh record with its starting progress, readies a record for play, and turns item ids
 * into switch cells. CheckNewGame does its work once per record, guarded by gameStarted, while
 * Setup can run again: it creates only the managers that are absent and keeps the rows already
 * there. Both grant their default items through ItemUnlocks, whose two functions share unlockCells
 * to find the row and its cells. An item needs its switch row before it is unlocked as a whole, so
 * the rows are synced with the item table first.
 */
#include "state/GlobalData.h"
#include "engine/Log.h"
#include "state/GlobalDB.h"
#include "state/InventoryGrowthService.h"

#include <fmt/format.h>
#include <random>

namespace {

std::string newGuid() {
    std::random_device device;
    std::mt19937_64 generator(device());
    std::uniform_int_distribution<std::uint64_t> draw;
    std::uint64_t high = draw(generator), low = draw(generator);
    // Bits 12 to 15 become 4, the version mark of a random UUID, so the third group reads 4xxx.
    // The next line sets the top two bits of low to 10, so the fourth group starts with 8, 9, a or
    // b.
    high = (high & 0xFFFF'FFFF'FFFF'0FFFull) | 0x0000'0000'0000'4000ull;
    low = (low & 0x3FFF'FFFF'FFFF'FFFFull) | 0x8000'0000'0000'0000ull;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFF'FFFF'FFFFull);
}

/// A new-game entry for every story of the table that the record lacks, so that a record made before the
/// table grew stays playable.
void addMissingStories(GlobalData& record, const GlobalDB& db) {
    if (!db.StorysFlowData)
        return;
    for (const auto& [id, row] : *db.StorysFlowData)
        if (!record.storyInfos.contains(id))
            record.storyInfos.try_emplace(id, StoryInfo{id, false, 1, 0, 0});
}

} // namespace

void GlobalData::CheckNewGame() {
    if (gameStarted)
        return;
    engine::Log::Info("CheckNewGame New Data");
    // Precondition: the tables object exists, as it is dereferenced at once. A null story or item
    // table inside it only skips its loop.
    GlobalDB& db = *GlobalDB::Instance();
    uid = newGuid();
    stam.SetValue(GlobalDB::InitSta);
    piece.SetValue(GlobalDB::InitPiece);
    if (db.StorysFlowData)
        for (const auto& [id, row] : *db.StorysFlowData) {
            // Throwing here leaves gameStarted false, so the record does not count as a started
            // game.
            if (storyInfos.contains(id))
                throw std::invalid_argument("the story table lists '" + id + "' twice");
            storyInfos.try_emplace(id, StoryInfo{id, false, 1, 0, 0});
        }
    // Chapters 1 and 5, the first of the day and of the night side, start open; the others wait
    // for UpdateChapterProgress.
    for (int chapter = 1; chapter <= 8; ++chapter)
        chapterInfos.insert_or_assign(std::to_string(chapter), ChpaterInfo{chapter == 1 || chapter == 5});
    if (db.InventoryData)
        for (const auto& [id, item] : *db.InventoryData) {
            // Rows go by item.id, not by the table key, so two entries can meet here. The first
            // keeps its row and the second is only logged.
            if (SwitchVariables.contains(item.id))
                engine::Log::Error("重复的键: {}", item.id);
            else
                SwitchVariables.try_emplace(item.id, SwitchVariable(item.SwitchLength()));
        }
    // The rows get their lengths before any cell is set, because SetSwitchState on an absent key
    // would create one of DefaultLength.
    AddSwitchIfNull(RedDotSwitchKey, 9, '0');
    AddSwitchIfNull("day_story", 10, '0');
    AddSwitchIfNull("night_story", 10, '0');
    AddSwitchIfNull("pymon", 12, '0');
    AddSwitchIfNull("memory", 10, '0');
    SetSwitchState("day_story", 0, '1');
    SetSwitchState("night_story", 0, '0');
    // Cells 0 and 8 are opened here because the rules in UpdateChapterProgress cover only cells 1
    // to 7.
    SetSwitchState("pymon", 0, '1');
    SetSwitchState("pymon", 8, '1');
    SetActiveRedDot(RedDot_Community, false);
    SetActiveRedDot(RedDot_DayNightChange, false);
    SetActiveRedDot(RedDot_Promotion, true);
    SetActiveRedDot(RedDot_Pymon, true);
    gameStarted = true;
    InitializePlatformNewGameData();
    goodQuestionRewardManager = std::make_unique<GoodQuestionRewardManager>();
    SyncUnlockableState();
    for (const char* item : {"1_1", "3_0", "39", "110"})
        ItemUnlocks::UnlockItem(*this, item);
    PlayerInfo.UID = uid;
}

void GlobalData::InitializePlatformNewGameData() {
    dailyRewardClaimTokens = std::make_unique<DailyRewardClaimTokens>();
    dailyRewardClaimTokens->ResetDailyReward();
    localDailyBusinessDayKey.clear();
    trustedStaminaBusinessDayKey.clear();
    dailyAdRewardState = std::make_unique<DailyAdRewardState>();
    DailyAdCount = 0;
    DailyPieceToStaExchangeCount = 0;
    DailyHintUsePieceCount = 0;
}

void GlobalData::Setup() {
    if (!liveStamMgr)
        liveStamMgr = std::make_unique<LiveTokenManager>();
    LiveTokenConfig config;
    config.maxToken = GlobalDB::StamMax;
    InventoryGrowthService* growth = InventoryGrowthService::Instance();
    // The growth service can change the recovery interval; without one the fixed interval applies.
    config.timeInterval = growth ? growth->GetCurrentStamRecoveryIntervalSeconds() : GlobalDB::StamAutoRecoveryInterval;
    config.tokenLimit = GlobalDB::StamAutoRecoveryLimit;
    config.timerIntervalSec = 60;
    liveStamMgr->Init(config, stam);
    SetupPlatformLiveStamina();
    if (!goodQuestionRewardManager)
        goodQuestionRewardManager = std::make_unique<GoodQuestionRewardManager>();
    // These rows exist before SyncUnlockableState runs, and that call leaves existing rows alone,
    // so a row first made here keeps its single cell.
    for (const char* item : {"100", "113", "114", "115", "116", "117", "118", "119", "120"})
        AddSwitchIfNull(item, 1, '0');
    for (int item = 121; item <= 128; ++item)
        SetSwitchState(std::to_string(item), 0, '2');
    // The tables may have grown since the record was made: its new stories and items need entries before the
    // default items are granted and the title counts chapters.
    if (GlobalDB* db = GlobalDB::Instance())
        addMissingStories(*this, *db);
    SyncUnlockableState();
    ItemUnlocks::UnlockItem2(*this, "100");
    ItemUnlocks::UnlockItem2(*this, "201");
    // The at() call throws for an item without a row, so this has to follow the sync. An item
    // whose first cell has left '0' is passed over entirely.
    for (const char* item : {"101", "202"})
        if (SwitchVariables.at(item).GetState(0) == '0')
            ItemUnlocks::UnlockItem(*this, item);
    SyncUnlockableState();
    SetupPlatformData();
}

void GlobalData::SetupPlatformLiveStamina() {
    if (liveStamMgr && !liveStamMgr->Started())
        liveStamMgr->SetStarted(true);
}

void GlobalData::SetupPlatformData() {
    if (!dailyAdRewardState)
        dailyAdRewardState = std::make_unique<DailyAdRewardState>();
    // The plain counter goes into the state object first and is then read back from it, so both
    // agree before the daily refresh runs.
    dailyAdRewardState->SyncLegacyCount(DailyAdCount);
    DailyAdCount = dailyAdRewardState->WatchedAdCount();
    ApplyDailyRefreshIfNeeded();
}

namespace {

struct ItemSpan {
    std::string id;
    // Null means the whole item.
    std::optional<int> count;
};

/// "39" covers every detail of item 39; "1_1" only the first.
ItemSpan parseItemId(const std::string& itemId) {
    // The last underscore decides: "a_b_2" gives item "a_b" with 2 details, while "a_b" stays
    // whole because its tail is not a number.
    const auto underscore = itemId.rfind('_');
    if (underscore != std::string::npos) {
        const std::string number = itemId.substr(underscore + 1);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
            return {itemId.substr(0, underscore), std::stoi(number)};
    }
    return {itemId, std::nullopt};
}

template <typename SetCell>
void unlockCells(GlobalData& record, const std::string& itemId, SetCell setCell) {
    const ItemSpan span = parseItemId(itemId);
    SwitchVariable* row = FindIn(record.SwitchVariables, span.id);
    if (!row && span.count)
        return;
    // With no row found this at() is certain to throw, so a missing row is an error for a whole
    // item, while a counted id returned quietly above.
    if (!row)
        row = &record.SwitchVariables.at(span.id);
    const InventoryConfigDB& item = (*GlobalDB::Instance()->InventoryData)[span.id];
    const int details = item.DetailCount();
    // A count beyond the item's details is cut down: "39_9" on an item with 3 details covers cells
    // 0 to 2.
    const int covered = span.count ? std::min(*span.count, details) : details;
    for (int cell = 0; cell < covered; ++cell)
        setCell(*row, cell, (*item.details)[static_cast<std::size_t>(cell)]);
}

void rebuildGrowth() {
    if (InventoryGrowthService* growth = InventoryGrowthService::Instance())
        growth->RebuildCache();
}

} // namespace

void ItemUnlocks::UnlockItem(GlobalData& record, const std::string& itemId) {
    bool offered = false;
    unlockCells(record, itemId, [&offered](SwitchVariable& row, int cell, const InventoryDetailData& detail) {
        if (row.GetState(cell) != '0')
            return;
        const bool costs = detail.tokenCount > 0;
        row.SetState(costs ? '1' : '2', cell);
        offered = offered || costs;
    });
    // The dot waits until the loop is over, since setting it may add a row to SwitchVariables, and
    // a growing map would invalidate the row reference the cells are written through.
    if (offered)
        record.SetActiveRedDot(GlobalData::RedDot_Collection, true);
    rebuildGrowth();
}

// Writes '2' whatever the cell held, so repeating it changes nothing, and it raises no red dot.
void ItemUnlocks::UnlockItem2(GlobalData& record, const std::string& itemId) {
    unlockCells(record, itemId,
                [](SwitchVariable& row, int cell, const InventoryDetailData&) { row.SetState('2', cell); });
    rebuildGrowth();
}
