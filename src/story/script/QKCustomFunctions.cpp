/*
 * Gives story script expressions their view of the game state. Register stores small lambdas, and
 * these call the helpers above it, which read the progress record, the growth service, the state
 * variables and the story database at the time of each call. A missing progress record raises
 * ExpressionError, while other missing services give false or empty text. CurrentSources holds
 * replaceable callbacks that the lambdas consult when they run, so a callback set after Register
 * still takes effect.
 */
#include "story/script/QKCustomFunctions.h"

#include "story/input/FastForwardHint.h"
#include "story/services/QKCommonSettingsService.h"

#include "novel/resources/Localization.h"
#include "novel/state/StateManager.h"

#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/TmpData.h"

#include <algorithm>
#include <cmath>

using novel::ExpressionError;
using novel::Value;

namespace {

GlobalData& loadedProgress() {
    if (auto record = GlobalData::Instance())
        return *record;
    throw ExpressionError("the progress record is not loaded");
}

bool hasFeature(const std::string& effectId) {
    auto growth = InventoryGrowthService::Instance();
    return growth && growth->HasFeature(effectId);
}

bool canShowNightEnding() {
    return hasFeature("DAILY_FIRST_AD_BONUS_NIGHT");
}

// Only a boolean true counts. An absent state manager, an unset variable, or a number or text in
// `g_game_cleared` all mean not cleared.
bool gameCleared(novel::ServiceContainer& services) {
    auto state = services.TryGet<novel::StateManager>();
    auto cleared = state ? state->GetVariable("g_game_cleared") : std::nullopt;
    return cleared && cleared->IsBool() && cleared->AsBool();
}

bool canShowNightDlc(novel::ServiceContainer& services) {
    return gameCleared(services) && hasFeature("PIECE_EXCHANGE_UNLOCK");
}

/// Switch offsets come from scripts and the console; one below 0 is an argument error, never an index.
int offsetOf(const Value& value) {
    auto number = value.AsNumber();
    // Truncating 2.5 gives 2, which differs, so it is refused, while 3 passes. NaN fails the same
    // comparison, since it is unequal even to itself.
    if (number < 0 || std::trunc(number) != number)
        throw ExpressionError("the switch offset must be a whole number of 0 or more, not " + value.AsText());
    return static_cast<int>(number);
}

// Offsets 1 to 5 of the "night_story" row each suffice when they hold '1'. Offset 6 also needs the
// night ending feature, and offset 7 needs a cleared game and the exchange feature. If only 6 is
// set and its feature is missing, the check goes on to 7 and ends in false.
bool hasAvailableNightTopic(novel::ServiceContainer& services) {
    auto& record = loadedProgress();
    auto at = [&](int offset) { return record.GetSwitchState("night_story", offset) == '1'; };
    for (int offset = 1; offset <= 5; ++offset)
        if (at(offset))
            return true;
    if (at(6) && canShowNightEnding())
        return true;
    if (at(7))
        return canShowNightDlc(services);
    return false;
}

/// The title of the last active story when it belongs to the side (day or night) in force; else "".
std::string lastActiveSenarioName() {
    auto& record = loadedProgress();
    auto db = GlobalDB::Instance();
    const auto& id = record.lastActiveSenario;
    if (!id || id->empty() || !db || !db->StorysFlowData || !db->ChaptersData)
        return "";
    auto story = db->StorysFlowData->TryGetValue(*id);
    if (!story)
        return "";
    auto [chapter, index] = db->ChaptersData->GetChapterAndInd(*id);
    if (!chapter)
        return "";
    // Chapters "1" to "4" belong to the day and "5" to "8" to the night. A last story in chapter
    // "6" therefore gives "" while isDay is true, and its title once night is set.
    static const std::vector<std::string> day{"1", "2", "3", "4"}, night{"5", "6", "7", "8"};
    const auto& side = record.isDay ? day : night;
    if (std::ranges::find(side, *chapter) == side.end())
        return "";
    return story->title.value_or("");
}

} // namespace

namespace QKCustomFunctions {

// One instance is shared by the whole program and created on first use. Callers get a reference,
// so assigning a field changes what later script calls return.
Sources& CurrentSources() {
    static Sources sources;
    return sources;
}

// The number after each name is the argument count, and the lambdas index `a` relying on it.
// `services` is captured by reference, so the container must outlive the registered functions.
void Register(novel::FunctionRegistry& functions, novel::ServiceContainer& services) {
    using Arguments = std::span<const Value>;
    functions.Register("isDay", 0, [](Arguments) { return Value(loadedProgress().isDay); });
    functions.Register("getSelectedLocation", 0, [&services](Arguments) {
        auto l10n = services.TryGet<novel::LocalizationService>();
        return Value(l10n ? l10n->SelectedLocale() : std::string());
    });
    functions.Register("hasBonus", 0, [](Arguments) { return Value(false); });
    functions.Register("isAdEnable", 0, [](Arguments) { return Value(true); });
    functions.Register("isDebugMode", 0, [](Arguments) { return Value(TmpData::Instance().VenueDebugMode); });
    functions.Register("getCpUnlockNum", 0, [](Arguments) { return Value(5); });
    functions.Register("hasFeature", 1, [](Arguments a) { return Value(hasFeature(a[0].AsText())); });
    functions.Register("canShowNightEnding", 0, [](Arguments) { return Value(canShowNightEnding()); });
    functions.Register("canShowNightDlc", 0, [&services](Arguments) { return Value(canShowNightDlc(services)); });
    functions.Register("canRecommendComment", 0, [](Arguments) {
        auto& record = loadedProgress();
        // True from 4 clears of chapter "1" while the rating guide switch is still '0'. With 3
        // clears the switch is not read at all.
        return Value(record.GetChapterClearCount("1").first >= 4 &&
                     record.GetSwitchState(GlobalData::SystemSwitchKey, GlobalData::System_RatingGuide) == '0');
    });
    functions.Register("hasAvailableNightTopic", 0,
                       [&services](Arguments) { return Value(hasAvailableNightTopic(services)); });
    functions.Register("getLastActiveSenarioName", 0, [](Arguments) { return Value(lastActiveSenarioName()); });
    functions.Register("getSwitch", 2, [](Arguments a) {
        // The offset is checked before the record is fetched, so a bad offset is reported as such
        // even with no record loaded. The result is text of one character, such as "2".
        auto offset = offsetOf(a[1]);
        return Value(std::string(1, loadedProgress().GetSwitchState(a[0].AsText(), offset)));
    });
    functions.Register("anySwitch", 2, [](Arguments a) {
        auto state = a[1].AsText();
        // size() counts bytes, so empty text, "12" and a single multi-byte character are all
        // refused. A row that does not exist gives false below instead of an error.
        if (state.size() != 1)
            throw ExpressionError("anySwitch takes one state character, not '" + state + "'");
        auto row = loadedProgress().GetSwitch(a[0].AsText());
        return Value(row && row->AnyState(state[0]));
    });
    functions.Register("channel", 0, [](Arguments) {
        // An unset std::function tests as false. Calling it anyway would throw
        // std::bad_function_call, so the fallback must stay.
        auto& source = CurrentSources().channelCode;
        return Value(source ? source() : std::string("X"));
    });
    functions.Register("shouldQuickStart", 0, [&services](Arguments) {
        auto settings = services.TryGet<QKCommonSettingsService>();
        return Value(settings && settings->QuickStart);
    });
    functions.Register("getFastForwardHintText", 0, [](Arguments) {
        auto& source = CurrentSources().fastForwardHintText;
        return Value(source ? source() : Utils::GetFastForwardHintText());
    });
    functions.Register("platform", 0, [](Arguments) { return Value("android"); });
}

} // namespace QKCustomFunctions
