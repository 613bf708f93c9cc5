/*
 * Turns cleared stories into rewards and newly opened content. In normal play SetStoryClear pays
 * pieces and stamina, marks the story and lets UpdateChapterProgress recount the chapters from the
 * clear flags in storyInfos, so no stored count can drift from them. The rules there only move
 * chapters and switch cells forward; going back is left to the reset methods. Counting needs the
 * chapter table, and a missing one throws instead of reading as no progress.
 */
#include "state/GlobalData.h"
#include "state/GlobalDB.h"
#include "state/InventoryGrowthService.h"
#include "state/ProgressEffects.h"
#include "state/TmpData.h"

#include <algorithm>
#include <array>

namespace {

const std::array<const char*, 4> DayChapters{"1", "2", "3", "4"};
const std::array<const char*, 4> NightChapters{"5", "6", "7", "8"};
constexpr const char* DayNightFlag = "g_allow_day_night_change";

GlobalDB& db() {
    GlobalDB* tables = GlobalDB::Instance();
    if (!tables)
        throw std::logic_error("the content tables are not loaded");
    return *tables;
}

const ChapterConfig& chapters() {
    if (!db().ChaptersData)
        throw std::logic_error("the chapter table is missing");
    return *db().ChaptersData;
}

/// Sets a cell from '0' to '1'; true when it did.
bool open(SwitchVariable& row, int cell) {
    // A cell at '1' or '2' is left alone, so a rule that still holds on a later pass cannot undo
    // what happened since.
    if (row.GetState(cell) != '0')
        return false;
    row.SetState('1', cell);
    return true;
}

} // namespace

int GlobalData::stageClearRefund() const {
    InventoryGrowthService* growth = InventoryGrowthService::Instance();
    // The extra is the smaller of the errors made and the growth stat: with a stat of 2, 3 errors
    // add 2 and 1 error adds 1. Without errors or without the service only the bonus is paid.
    if (growth && StoryQuestionErrorCount > 0)
        return GlobalDB::StaStageClearBonus +
               std::min(StoryQuestionErrorCount,
                        growth->GetStatValue(InventoryGrowthStatTarget::StageCostCompensation));
    return GlobalDB::StaStageClearBonus;
}

bool GlobalData::SetStoryClear(const std::string& id) {
    StoryInfo& story = storyInfos.at(id);
    if (story.clear)
        return false;
    piece.SetValue(piece.Value() + GlobalDB::PieceStageClearBonus);
    stam.SetValue(stam.Value() + stageClearRefund());
    // In this mode the rewards are paid but the story stays unmarked, so it can be cleared again,
    // and no chapter opens or backup starts.
    if (TmpData::Instance().VenueDebugMode)
        return true;
    // The flag is set before the recount, which reads it, and the backup starts last so that it
    // follows the chapters this clear opened.
    story.clear = true;
    UpdateChapterProgress();
    SaveGlobalBak();
    return true;
}

bool GlobalData::SetUgcClear(const std::string& id) {
    // A repeated or empty id, or a null list, earns nothing. These clears pay stamina but no
    // pieces, and they do not count towards chapters.
    if (!addUnique(UgcClearRecords, id))
        return false;
    stam.SetValue(stam.Value() + stageClearRefund());
    SaveGlobalBak();
    return true;
}

std::pair<int, int> GlobalData::GetChapterClearCount(const std::string& chapterId) {
    const ChapterConfigDB& chapter = chapters()[chapterId];
    int cleared = 0;
    // A story named by the chapter but absent from the record makes at() throw, which is why Setup
    // adds missing stories before anything counts them.
    for (const auto& storyId : chapter.storyRef)
        cleared += storyInfos.at(storyId).clear;
    return {cleared, static_cast<int>(chapter.storyRef.size())};
}

bool GlobalData::CheckChapterClear(const std::string& key) {
    const auto [cleared, total] = GetChapterClearCount(key);
    // A chapter without stories counts as clear, since 0 equals 0.
    return cleared == total;
}

void GlobalData::unlockChapter(const std::string& id) {
    chapterInfos.at(id).Unlocked = true;
    if (ProgressEffects::Current().chapterUnlocked)
        ProgressEffects::Current().chapterUnlocked(id);
}

int GlobalData::UpdateChapterProgress() {
    const ChapterConfig& table = chapters();
    std::vector<int> counts(table.Count(), 0);
    int total = 0;
    for (const auto& [id, chapter] : table) {
        const std::size_t number = std::stoul(id);
        // Ids must be numbers from 1 to the table's size because they index counts: in a table of
        // 8, "8" fills slot 7 and "9" throws.
        if (number < 1 || number > counts.size())
            throw std::out_of_range("chapter id '" + id + "' is outside 1 to " + std::to_string(counts.size()));
        counts[number - 1] = GetStoryClearNumber(id);
        total += counts[number - 1];
    }
    // Takes the chapter number counted from 1 and answers 0 for a chapter beyond the table, so
    // with a shorter table the rules on later chapters simply do not hold.
    auto c = [&counts](std::size_t chapter) { return chapter <= counts.size() ? counts[chapter - 1] : 0; };
    constexpr int unlockCount = GlobalDB::ChapterUnlockClearCount;

    // Every switch the rules touch exists before any is held, so that none moves while the rules run.
    AddSwitchIfNull(RedDotSwitchKey, 9, '0');
    for (auto [key, length] : {std::pair{"day_story", 10}, {"night_story", 10}, {"memory", 10}, {"pymon", 12}})
        AddSwitchIfNull(key, length, '0');
    SwitchVariable& day = SwitchVariables.at("day_story");
    SwitchVariable& nightStory = SwitchVariables.at("night_story");
    SwitchVariable& memory = SwitchVariables.at("memory");
    SwitchVariable& pymon = SwitchVariables.at("pymon");

    // Cell 0 works as the latch: once it is '1', later passes neither light the dot nor set the
    // script flag again.
    if (c(1) >= 5 && nightStory.GetState(0) == '0') {
        SetActiveRedDot(RedDot_DayNightChange, true);
        if (ProgressEffects::Current().setScriptFlag)
            ProgressEffects::Current().setScriptFlag(DayNightFlag, true);
        nightStory.SetState('1', 0);
    }

    // Each side's chapters open by clears on the other side, in alternation.
    const std::array<std::pair<const char*, std::size_t>, 6> chapterRules{
        {{"2", 5}, {"3", 6}, {"4", 7}, {"6", 2}, {"7", 3}, {"8", 4}}};
    // The second number is the chapter whose clears are counted. Starting from chapter 5, which a
    // new game opens, the chain runs 5, 2, 6, 3, 7, 4, 8; clears in chapter 1 open no chapter
    // here.
    for (const auto& [chapter, by] : chapterRules)
        if (!chapterInfos.at(chapter).Unlocked && c(by) >= unlockCount)
            unlockChapter(chapter);

    // The conditions are computed while the list is built, before any of its cells opens, so the
    // order of entries within one list does not matter.
    struct CellRule {
        SwitchVariable& row;
        int cell;
        bool condition;
    };
    for (const auto& rule : std::initializer_list<CellRule>{
             {day, 1, c(1) >= 1},
             {day, 2, c(1) >= 8},
             {day, 3, c(2) >= 1},
             {day, 4, c(2) >= 4},
             {day, 5, c(3) >= 1},
             {day, 6, c(4) >= 4},
         })
        if (rule.condition)
            open(rule.row, rule.cell);
    // No rule in this method moves cell 8, so its '2' must come from elsewhere; "pymon" cell 7
    // waits for the same state.
    if (total >= 48 && day.GetState(8) == '2')
        open(day, 9);
    for (const auto& rule : std::initializer_list<CellRule>{
             {nightStory, 1, c(5) >= 1},
             {nightStory, 2, c(5) >= 4},
             {nightStory, 3, c(6) >= 1},
             {nightStory, 4, c(7) >= 1},
             {nightStory, 5, c(7) >= 4},
         })
        if (rule.condition)
            open(rule.row, rule.cell);
    // Running before the "memory" rules loses nothing, since those only raise a cell to '1' and
    // this test asks for '2'.
    if (total >= 48 && c(8) >= 4 && memory.GetState(3) == '2' && memory.GetState(2) == '2' &&
        memory.GetState(5) == '2' && memory.GetState(1) == '2' && day.GetState(6) == '2')
        open(nightStory, 6);
    // "memory" cell 3 follows chapter 3, as cell 1 does.
    for (const auto& rule : std::initializer_list<CellRule>{
             {memory, 6, c(1) >= 6},
             {memory, 5, c(5) >= 6},
             {memory, 1, c(3) >= 6},
             {memory, 2, c(6) >= 6},
             {memory, 3, c(3) >= 6},
         })
        if (rule.condition)
            open(rule.row, rule.cell);

    const std::array<std::pair<int, bool>, 7> pymonRules{{{1, true},
                                                          {2, c(1) >= 5},
                                                          {3, c(2) >= 5},
                                                          {4, c(3) >= 3},
                                                          {5, c(3) >= 5},
                                                          {6, c(4) >= 3},
                                                          {7, day.GetState(8) == '2'}}};
    // The dot lights only when a cell really opens, so a condition that stays true does not bring
    // it back after it was turned off.
    for (const auto& [cell, condition] : pymonRules)
        if (condition && open(pymon, cell))
            SetActiveRedDot(RedDot_Pymon, true);
    return total;
}

StoryPlayStates GlobalData::GetStoryPlayStatesAndRefresh() {
    StoryPlayStates states;
    for (const char* chapter : DayChapters)
        states.dayStoryClearCount += GetStoryClearNumber(chapter);
    for (const char* chapter : NightChapters)
        states.nightStoryClearCount += GetStoryClearNumber(chapter);
    // Without any judgement the rate stays 0 and the division is avoided.
    if (JudgeCount != 0)
        states.judgeRate =
            std::clamp(static_cast<float>(JudgeSuccessCount) / static_cast<float>(JudgeCount), 0.0f, 1.0f);
    // The rate is a share of 64 stories, so 48 clears give 0.75; the clamp holds it at 1 should
    // the tables list more.
    states.clearRate =
        std::clamp(static_cast<float>(states.dayStoryClearCount + states.nightStoryClearCount) / 64.0f, 0.0f, 1.0f);
    return states;
}

void GlobalData::SyncUnlockableState() {
    GlobalDB* tables = GlobalDB::Instance();
    if (!tables || !tables->InventoryData)
        return;
    // Rows are only added; an existing one keeps its cells and its length even if the table now
    // asks for a longer one.
    for (const auto& [id, item] : *tables->InventoryData)
        AddSwitchIfNull(item.id, item.SwitchLength(), '0');
}

void GlobalData::SetActiveRedDot(int offset, bool active) {
    SetSwitchState(RedDotSwitchKey, offset, active ? '1' : '0');
    // The save starts even when the dot already had this value.
    Save(false);
}

bool GlobalData::GetActiveRedDot(int offset) {
    return GetSwitchState(RedDotSwitchKey, offset) == '1';
}

void GlobalData::ResetChapterStoriesClearNumber(const std::string& chapterId) {
    // Only the clear flag is reset; the lock state, hints and good questions of the story stay.
    for (const auto& storyId : chapters()[chapterId].storyRef)
        storyInfos.at(storyId).clear = false;
}

void GlobalData::ResetDayStory() {
    ClearSwitchState("day_story");
    for (const char* chapter : DayChapters) {
        // The comparison goes through std::string because two const char* would compare addresses,
        // not text.
        chapterInfos.at(chapter).Unlocked = std::string(chapter) == "1";
        ResetChapterStoriesClearNumber(chapter);
    }
}

void GlobalData::ResetNightStory() {
    ClearSwitchState("night_story");
    for (const char* chapter : NightChapters) {
        chapterInfos.at(chapter).Unlocked = std::string(chapter) == "5";
        ResetChapterStoriesClearNumber(chapter);
    }
}

// Also clears the two switches that draw on both sides. The resets start no save themselves, so
// until one is made the change lives only in memory.
void GlobalData::ResetAllStory() {
    ResetDayStory();
    ResetNightStory();
    ClearSwitchState("memory");
    ClearSwitchState("pymon");
}

void GlobalData::ResetViewedStory(bool force) {
    for (const char* key : {"day_story", "night_story", "memory"})
        if (SwitchVariable* row = FindIn(SwitchVariables, key))
            for (int cell = 0; cell < row->Length(); ++cell)
                if (force || row->GetState(cell) == '2')
                    row->SetState('1', cell);
}
