/*
 * Holds the helpers that change the progress record: opening replays, reloading the title and
 * paying ad rewards, along with two text builders. The functions that change progress fetch the
 * GlobalData instance on each call and cope with its absence. A replay code runs through
 * TryApplyReplayCommand, which edits the switch rows and saves; ReloadTitleAfterReplayAsync then
 * shows the result. GrantAdRewards leaves saving to its caller's choice.
 */
#include "state/StateUtils.h"

#include "core/StringExtension.h"
#include "core/Utils/Storage/Record.h"

#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/ProgressEffects.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace {

std::string trimmed(std::string_view text) {
    return std::string(StringExtension::TrimUnicode(text));
}

bool isAll(const std::string& text) {
    return Utils::EqualsIgnoringCase(trimmed(text), "all");
}

// Both ends are included. A record without the row is skipped, and a row that is too short grows
// as SetState writes.
void openCells(GlobalData& record, const char* key, int from, int to) {
    if (SwitchVariable* row = FindIn(record.SwitchVariables, key))
        for (int cell = from; cell <= to; ++cell)
            row->SetState('1', cell);
}

} // namespace

int Utils::TryApplyReplayCommand(const std::vector<std::string>* replayArgs) {
    GlobalData* record = GlobalData::Instance();
    // Checked before the arguments, so a player who has not cleared the game gets 2 even for a bad
    // code. A missing record gives 2 as well.
    if (!record || !record->Clear())
        return 2;
    if (!replayArgs || replayArgs->empty())
        return 1;
    if (ProgressEffects::Current().setScriptFlag)
        ProgressEffects::Current().setScriptFlag("g_allow_day_night_change", true);
    const auto& args = *replayArgs;
    if (args.size() == 1 && isAll(args[0])) {
        openCells(*record, "day_story", 0, 9);
        // Cell 8 was opened by the range above and is set back here, so the order matters: cells 0
        // to 7 and 9 end as '1', cell 8 as '0' whatever it held before.
        if (SwitchVariable* day = FindIn(record->SwitchVariables, "day_story"))
            day->SetState('0', 8);
        openCells(*record, "night_story", 0, 7);
        openCells(*record, "memory", 0, 8);
        GlobalData::Save(false);
        return 0;
    }
    if (args.size() != 2)
        return 1;
    const std::string key = trimmed(args[0]);
    const std::string cell = trimmed(args[1]);
    SwitchVariable* row = FindIn(record->SwitchVariables, key);
    if (!row || row->Length() == 0)
        return 1;
    // "all" as a cell works for these three rows only; for another row it falls to the number
    // parser and returns 1. ClearState fills the existing cells and does not lengthen the row.
    if ((key == "day_story" || key == "night_story" || key == "memory") && isAll(cell)) {
        row->ClearState('1');
    } else {
        int offset = -1;
        const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), offset);
        // The whole text must be a number inside the row: "3x" stops before the end and "-1" is
        // below 0. The upper bound matters because SetState would grow the row instead of
        // refusing: with 8 cells, 7 passes and 8 returns 1.
        if (error != std::errc{} || end != cell.data() + cell.size() || offset < 0 || offset >= row->Length())
            return 1;
        row->SetState('1', offset);
    }
    GlobalData::Save(false);
    return 0;
}

engine::Task<> Utils::ReloadTitleAfterReplayAsync() {
    // Set before the load is requested, so the scene starts from the night side. The change is not
    // saved here.
    if (GlobalData* record = GlobalData::Instance())
        record->isDay = false;
    if (auto* root = GlobalBehavior::Instance())
        root->LoadSceneAndRunScenario("Title", SceneLoadMode::SwitchDayNight, "no_fadein;no_fadeout");
    return engine::CompletedTask();
}

std::string Utils::BuildAdRewardDesc(int staReward, int pieceReward, int smallPieceReward) {
    std::string text;
    // The separator depends on the text so far, so a skipped reward leaves no stray space: amounts
    // 0, 2 and 3 give two entries with one space between them.
    auto add = [&text](int sprite, int amount) {
        if (amount <= 0)
            return;
        if (!text.empty())
            text += ' ';
        text += "<sprite=" + std::to_string(sprite) + ">x" + std::to_string(amount);
    };
    add(0, staReward);
    add(1, pieceReward);
    add(29, smallPieceReward);
    return text;
}

void Utils::GrantAdRewards(int staReward, int pieceReward, int smallPieceReward, bool save) {
    GlobalData* record = GlobalData::Instance();
    if (!record)
        return;
    record->stam.SetValue(record->stam.Value() + staReward);
    record->piece.SetValue(record->piece.Value() + pieceReward);
    if (!record->goodQuestionRewardManager)
        record->goodQuestionRewardManager = std::make_unique<GoodQuestionRewardManager>();
    // The new small pieces must be counted before the claim, or they would miss this conversion.
    // The pieces it yields are added separately from pieceReward.
    record->goodQuestionRewardManager->AddCount(smallPieceReward);
    const int pieces = record->goodQuestionRewardManager->ClaimAllRewards();
    if (InventoryGrowthService* growth = InventoryGrowthService::Instance())
        growth->RebuildCache();
    record->AddPiecesAndNotify(pieces);
    if (save)
        GlobalData::Save(false);
}

std::string Utils::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the std::free deleter. On failure the
    // status is not 0 and the raw name is returned; either way the string is copied before the
    // buffer is freed.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 ? readable.get() : type.name();
}
