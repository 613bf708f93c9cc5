/*
 * Turns the player's GlobalData into one JSON object and fills a record from such an object.
 * to_json and from_json are the pair that the JSON library finds by argument type; they walk the
 * same keys, with small helpers for maps, optional objects, stories, the player and the offset
 * numbers. Reading works on top of the record it is given: the map and object helpers leave a
 * member alone when its key is missing. The key texts are the save format, so a key must be
 * spelled alike on both sides, odd spellings such as "Portriat" and "lastActiveSenario" included.
 */
#include "state/GlobalData.h"
#include "state/JsonFields.h"

using JsonFields::Json;

namespace {

// JSON object keys must be strings, so other key types are written as decimal text: 12 becomes
// "12", which readMap turns back with std::stoi. Entries keep the map's order.
template <typename K, typename V, typename Write>
Json writeMap(const OrderedMap<K, V>& map, Write write) {
    // Made an object at once, so that an empty map is written as {} and not as null.
    Json json = Json::object();
    for (const auto& [key, value] : map) {
        if constexpr (std::is_same_v<K, std::string>)
            json[key] = write(value);
        else
            json[std::to_string(key)] = write(value);
    }
    return json;
}

template <typename K, typename V, typename Read>
void readMap(const Json& json, std::string_view key, OrderedMap<K, V>& map, Read read) {
    const Json* found = JsonFields::Find(json, key);
    // A missing key or a value that is no object leaves the map as it was.
    if (!found || !found->is_object())
        return;
    // The map is not cleared first: stored entries replace those with the same key, and other
    // entries already in the map stay. For an exact copy, read into a fresh record.
    for (const auto& [name, value] : found->items()) {
        // Each entry starts from the type's defaults, so a field missing in the JSON does not take
        // over the value of the entry it replaces.
        V entry{};
        read(value, entry);
        if constexpr (std::is_same_v<K, std::string>)
            map.insert_or_assign(name, std::move(entry));
        else
            map.insert_or_assign(std::stoi(name), std::move(entry));
    }
}

// An absent object is written as null, which readObject takes as an order to drop the object; a
// missing key means something else there.
template <typename T>
Json writeObject(const std::unique_ptr<T>& object) {
    return object ? Json(*object) : Json(nullptr);
}

/// Fills an existing object in place, or makes one when the record has none.
template <typename T>
void readObject(const Json& json, std::string_view key, std::unique_ptr<T>& object) {
    const Json* found = JsonFields::Find(json, key);
    // A missing key says nothing about the object, so it stays as it is; only an explicit null
    // removes it.
    if (!found)
        return;
    if (found->is_null()) {
        object.reset();
        return;
    }
    if (!object)
        object = std::make_unique<T>();
    // An object that exists already keeps its address, so pointers to it stay valid.
    from_json(*found, *object);
}

// Round brackets matter: with braces, the library may wrap the value in an array of one element.
// Types such as SwitchVariable go through their own to_json.
auto plain = [](const auto& value) { return Json(value); };

Json writeStory(const StoryInfo& story) {
    // A list made only of pairs that begin with a string becomes an object, not an array.
    return {{"clear", story.clear}, {"locked", story.locked}, {"hintShown", story.hintShown}, {"good", story.good}};
}

void readStory(const Json& json, StoryInfo& story) {
    JsonFields::Read(json, "clear", story.clear);
    JsonFields::Read(json, "locked", story.locked);
    JsonFields::Read(json, "hintShown", story.hintShown);
    JsonFields::Read(json, "good", story.good);
}

Json writePlayer(const PlayerInfo& player) {
    Json json = Json::object();
    json["Name"] = JsonFields::Write(player.Name);
    json["Portriat"] = JsonFields::Write(player.Portriat);
    json["Mark"] = JsonFields::Write(player.Mark);
    json["UID"] = JsonFields::Write(player.UID);
    json["SourceOriginal"] = player.SourceOriginal;
    json["Comment"] = JsonFields::Write(player.Comment);
    return json;
}

void readPlayer(const Json& json, PlayerInfo& player) {
    JsonFields::Read(json, "Name", player.Name);
    JsonFields::Read(json, "Portriat", player.Portriat);
    JsonFields::Read(json, "Mark", player.Mark);
    JsonFields::Read(json, "UID", player.UID);
    JsonFields::Read(json, "SourceOriginal", player.SourceOriginal);
    JsonFields::Read(json, "Comment", player.Comment);
}

// Reads the {"myValue": n} form that to_json writes for stam and piece. A missing key, another
// shape or a number that is no integer leaves the value unchanged.
void readProp(const Json& json, std::string_view key, IntPropValue& value) {
    if (const Json* found = JsonFields::Find(json, key); found && found->is_object())
        if (const Json* stored = JsonFields::Find(*found, "myValue"); stored && stored->is_number_integer())
            value.SilentSet(static_cast<int>(static_cast<std::uint32_t>(stored->get<int>()) +
                                             static_cast<std::uint32_t>(value.Offset())));
}

} // namespace

void to_json(Json& json, const GlobalData& record) {
    // Starts afresh, so nothing that json held before reaches the save.
    json = Json::object();
    json["uid"] = JsonFields::Write(record.uid);
    json["gameStarted"] = record.gameStarted;
    json["lastActiveUgcKey"] = JsonFields::Write(record.lastActiveUgcKey);
    json["lastActiveSenario"] = JsonFields::Write(record.lastActiveSenario);
    json["chapterInfos"] =
        writeMap(record.chapterInfos, [](const ChpaterInfo& chapter) { return Json{{"Unlocked", chapter.Unlocked}}; });
    json["storyInfos"] = writeMap(record.storyInfos, writeStory);
    json["KeywordCheckFlag"] = writeMap(record.KeywordCheckFlag, plain);
    json["CGFlag"] = writeMap(record.CGFlag, plain);
    json["HintShown"] = writeMap(record.HintShown, plain);
    json["SwitchVariables"] = writeMap(record.SwitchVariables, plain);
    json["UserCheat"] = record.UserCheat;
    json["isDay"] = record.isDay;
    json["hasNewItemHint"] = record.hasNewItemHint;
    json["hasPymonHint"] = record.hasPymonHint;
    json["GamePlayTime"] = record.GamePlayTime;
    json["UnlockedAchievementIds"] = JsonFields::Write(record.UnlockedAchievementIds);
    json["goodQuestionRewardManager"] = writeObject(record.goodQuestionRewardManager);
    json["StoryQuestionErrorCount"] = record.StoryQuestionErrorCount;
    json["dependData"] = writeMap(record.dependData, plain);
    // StoredValue is written rather than the visible value, since readProp adds the offset again
    // on loading. Writing the visible value would count the offset twice.
    json["stam"] = {{"myValue", record.stam.StoredValue()}};
    json["liveStamMgr"] = writeObject(record.liveStamMgr);
    json["piece"] = {{"myValue", record.piece.StoredValue()}};
    json["gameTokenInverted"] = record.gameTokenInverted;
    json["KeywordAskCount"] = record.KeywordAskCount;
    json["JudgeSuccessCount"] = record.JudgeSuccessCount;
    json["JudgeCount"] = record.JudgeCount;
    json["PlayerInfo"] = writePlayer(record.PlayerInfo);
    json["UgcClearRecords"] = JsonFields::Write(record.UgcClearRecords);
    json["UgcLikeRecords"] = JsonFields::Write(record.UgcLikeRecords);
    json["AgeRange"] = record.AgeRange;
    json["DailyAdCount"] = record.DailyAdCount;
    json["DailyPieceToStaExchangeCount"] = record.DailyPieceToStaExchangeCount;
    json["DailyHintUsePieceCount"] = record.DailyHintUsePieceCount;
    json["dailyAdRewardState"] = writeObject(record.dailyAdRewardState);
    json["dailyRewardClaimTokens"] = writeObject(record.dailyRewardClaimTokens);
    // Both day keys are saved along with the counters, so a restart on the same day does not reset
    // them again.
    json["localDailyBusinessDayKey"] = record.localDailyBusinessDayKey;
    json["trustedStaminaBusinessDayKey"] = record.trustedStaminaBusinessDayKey;
    // Written with WriteDate but read back through the general Read, so both must agree on the
    // date format.
    json["TrustedUtcTime"] = JsonFields::WriteDate(record.TrustedUtcTime);
    json["TrustedSyncLocalUtcTime"] = JsonFields::WriteDate(record.TrustedSyncLocalUtcTime);
}

// Fields are filled one after another in place, so an exception on the way leaves the record
// partly read.
void from_json(const Json& json, GlobalData& record) {
    JsonFields::Read(json, "uid", record.uid);
    JsonFields::Read(json, "gameStarted", record.gameStarted);
    JsonFields::Read(json, "lastActiveUgcKey", record.lastActiveUgcKey);
    JsonFields::Read(json, "lastActiveSenario", record.lastActiveSenario);
    readMap(json, "chapterInfos", record.chapterInfos,
            [](const Json& value, ChpaterInfo& chapter) { JsonFields::Read(value, "Unlocked", chapter.Unlocked); });
    readMap(json, "storyInfos", record.storyInfos, readStory);
    readMap(json, "KeywordCheckFlag", record.KeywordCheckFlag,
            [](const Json& value, bool& flag) { value.get_to(flag); });
    // Shared by the maps with int values; a string or null in them throws as well.
    auto number = [](const Json& value, int& out) { value.get_to(out); };
    readMap(json, "CGFlag", record.CGFlag, number);
    readMap(json, "HintShown", record.HintShown, number);
    readMap(json, "SwitchVariables", record.SwitchVariables,
            [](const Json& value, SwitchVariable& row) { from_json(value, row); });
    JsonFields::Read(json, "UserCheat", record.UserCheat);
    JsonFields::Read(json, "isDay", record.isDay);
    JsonFields::Read(json, "hasNewItemHint", record.hasNewItemHint);
    JsonFields::Read(json, "hasPymonHint", record.hasPymonHint);
    JsonFields::Read(json, "GamePlayTime", record.GamePlayTime);
    JsonFields::Read(json, "UnlockedAchievementIds", record.UnlockedAchievementIds);
    readObject(json, "goodQuestionRewardManager", record.goodQuestionRewardManager);
    JsonFields::Read(json, "StoryQuestionErrorCount", record.StoryQuestionErrorCount);
    readMap(json, "dependData", record.dependData, number);
    readProp(json, "stam", record.stam);
    readObject(json, "liveStamMgr", record.liveStamMgr);
    readProp(json, "piece", record.piece);
    JsonFields::Read(json, "gameTokenInverted", record.gameTokenInverted);
    JsonFields::Read(json, "KeywordAskCount", record.KeywordAskCount);
    JsonFields::Read(json, "JudgeSuccessCount", record.JudgeSuccessCount);
    JsonFields::Read(json, "JudgeCount", record.JudgeCount);
    // Without a proper object the player's current details stay as they are.
    if (const Json* player = JsonFields::Find(json, "PlayerInfo"); player && player->is_object())
        readPlayer(*player, record.PlayerInfo);
    JsonFields::Read(json, "UgcClearRecords", record.UgcClearRecords);
    JsonFields::Read(json, "UgcLikeRecords", record.UgcLikeRecords);
    JsonFields::Read(json, "AgeRange", record.AgeRange);
    JsonFields::Read(json, "DailyAdCount", record.DailyAdCount);
    JsonFields::Read(json, "DailyPieceToStaExchangeCount", record.DailyPieceToStaExchangeCount);
    JsonFields::Read(json, "DailyHintUsePieceCount", record.DailyHintUsePieceCount);
    readObject(json, "dailyAdRewardState", record.dailyAdRewardState);
    readObject(json, "dailyRewardClaimTokens", record.dailyRewardClaimTokens);
    // The next ApplyDailyRefreshIfNeeded compares this key and the trusted one with today's, so
    // the record must be read before that call.
    JsonFields::Read(json, "localDailyBusinessDayKey", record.localDailyBusinessDayKey);
    JsonFields::Read(json, "trustedStaminaBusinessDayKey", record.trustedStaminaBusinessDayKey);
    // These two times are what ApplyDailyRefreshIfNeeded hands to the platform clock before it
    // asks for the trusted day.
    JsonFields::Read(json, "TrustedUtcTime", record.TrustedUtcTime);
    JsonFields::Read(json, "TrustedSyncLocalUtcTime", record.TrustedSyncLocalUtcTime);
}
