/*
 * Holds the working behaviour of a story's keyword tree: reading it from JSON, searching its locks
 * and unlocks, resetting entries to editor defaults, and copying it to and from snapshots. A
 * snapshot is taken from the story downwards, each level filling the one below through
 * snapshotsOf, and is put back the same way through reconcile. Snapshots have their own JSON form
 * and leave out `rowIndex`, which belongs to the live records only.
 */
#include "state/SheetConfig/KeywordConfig.h"

#include "state/JsonFields.h"
#include "state/UIStrings.h"

using JsonFields::Json;

// `except` is compared by address, so it must point at the element itself, not at a copy. Two
// absent optionals are equal, so an absent `keyName` finds the first question that unlocks
// nothing. The returned pointer leads into `subKeys` and goes stale when that vector reallocates
// or drops the element.
std::pair<bool, SubKeywordData*> MainKeywordData::ContainsKey(const std::optional<std::string>& keyName,
                                                              const SubKeywordData* except) {
    for (auto& sub : subKeys)
        if (&sub != except && sub.unlock == keyName)
            return {true, &sub};
    return {false, nullptr};
}

// An absent `lockName` matches the first main keyword without a lock, since absent optionals
// compare equal.
std::pair<bool, MainKeywordData*> StoryKeywordsDB::ContainsLock(const std::optional<std::string>& lockName,
                                                                const MainKeywordData* except) {
    for (auto& main : mainKeywords)
        if (&main != except && main.depend == lockName)
            return {true, &main};
    return {false, nullptr};
}

// Goes through the main keywords in stored order and stops at the first hit. `except` is handed on
// to each of them, as the excluded question may sit under any one.
std::pair<bool, SubKeywordData*> StoryKeywordsDB::ContainsKey(const std::optional<std::string>& keyName,
                                                              const SubKeywordData* except) {
    for (auto& main : mainKeywords)
        if (auto found = main.ContainsKey(keyName, except); found.first)
            return found;
    return {false, nullptr};
}

void from_json(const Json& json, SubKeywordData& row) {
    JsonFields::Read(json, "subKey", row.subKey);
    int answer = static_cast<int>(row.answerResult);
    JsonFields::Read(json, "answerResult", answer);
    row.answerResult = static_cast<AnswerResult>(answer);
    JsonFields::Read(json, "answerStatement", row.answerStatement);
    JsonFields::Read(json, "avatarId", row.avatarId);
    JsonFields::Read(json, "optionDesc", row.optionDesc);
    // A missing "unlock" leaves the field as it was, while a present one of an unusable kind
    // clears it. The text "a" and the array ["a", "b"] both read as "a"; null and [] read as
    // absent.
    if (const auto unlock = json.find("unlock"); unlock != json.end()) {
        if (unlock->is_string())
            row.unlock = unlock->get<std::string>();
        else if (unlock->is_array() && !unlock->empty())
            row.unlock = (*unlock)[0].is_string() ? (*unlock)[0].get<std::string>() : (*unlock)[0].dump();
        else
            row.unlock.reset();
    }
    JsonFields::Read(json, "good", row.good);
    JsonFields::Read(json, "rowIndex", row.rowIndex);
}

void from_json(const Json& json, MainKeywordData& row) {
    JsonFields::Read(json, "mainKey", row.mainKey);
    JsonFields::Read(json, "depend", row.depend);
    JsonFields::Read(json, "subKeys", row.subKeys);
    JsonFields::Read(json, "rowIndex", row.rowIndex);
}

void from_json(const Json& json, StoryKeywordsDB& row) {
    JsonFields::Read(json, "id", row.id);
    JsonFields::Read(json, "mainKeywords", row.mainKeywords);
}

namespace {

/// Copies each snapshot element into the record at its place, adding records as needed and dropping the rest.
template <typename Record, typename Snapshot>
void reconcile(std::vector<Record>& records, const std::optional<std::vector<Snapshot>>& snapshots) {
    const std::size_t count = snapshots ? snapshots->size() : 0;
    // Resizing keeps the records at the front, so whatever a snapshot lacks stays with the
    // position, not with the content. If records with `rowIndex` 5, 6 and 7 receive a snapshot of
    // the last two, the result holds their content with `rowIndex` 5 and 6. Added records start
    // with `rowIndex` 0, and an absent list empties the vector.
    records.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        records[i].CopyFromSnapshotData((*snapshots)[i]);
}

template <typename Snapshot, typename Record>
std::optional<std::vector<Snapshot>> snapshotsOf(const std::vector<Record>& records) {
    // An empty list is stored as an absent one; reconcile turns absent back into empty, so the
    // round trip gives the same records.
    if (records.empty())
        return std::nullopt;
    std::vector<Snapshot> snapshots(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].PopulateSnapshotData(snapshots[i]);
    return snapshots;
}

} // namespace

// Resets the content fields but leaves `rowIndex` alone.
void SubKeywordData::OnRequired() {
    subKey = UIStrings::默认关键词文本;
    answerResult = AnswerResult::No;
    answerStatement = UIStrings::默认答案描述文本;
    avatarId.reset();
    optionDesc.reset();
    unlock.reset();
    good = false;
}

void MainKeywordData::OnRequired() {
    mainKey = UIStrings::默认关键词文本;
    depend.reset();
    // The old questions are replaced by fresh ones, so pointers to them go stale and each new
    // `rowIndex` is 0.
    subKeys.assign(MinSubKeywordCount, SubKeywordData{});
    for (auto& sub : subKeys)
        sub.OnRequired();
}

void SubKeywordData::PopulateSnapshotData(SubKeywordDataSnapshot& snapshot) const {
    // The values are matched by position, so their order must follow the declaration of
    // SubKeywordDataSnapshot. Several neighbours share one type, and swapping those would still
    // compile.
    snapshot = {subKey, answerResult, answerStatement, avatarId, optionDesc, unlock, good};
}

void SubKeywordData::CopyFromSnapshotData(const SubKeywordDataSnapshot& snapshot) {
    subKey = snapshot.subKey;
    answerResult = snapshot.answerResult;
    answerStatement = snapshot.answerStatement;
    avatarId = snapshot.avatarId;
    optionDesc = snapshot.optionDesc;
    unlock = snapshot.unlock;
    good = snapshot.good;
}

void MainKeywordData::PopulateSnapshotData(MainKeywordDataSnapshot& snapshot) const {
    snapshot.mainKey = mainKey;
    snapshot.depend = depend;
    snapshot.subKeys = snapshotsOf<SubKeywordDataSnapshot>(subKeys);
}

// Questions are matched by index, not by text, so reordering them in a snapshot moves content
// between the existing records.
void MainKeywordData::CopyFromSnapshotData(const MainKeywordDataSnapshot& snapshot) {
    mainKey = snapshot.mainKey;
    depend = snapshot.depend;
    reconcile(subKeys, snapshot.subKeys);
}

void StoryKeywordsDB::PopulateSnapshotData(StoryKeywordDBSnapshot& snapshot) const {
    snapshot.id = id;
    snapshot.mainKeywords = snapshotsOf<MainKeywordDataSnapshot>(mainKeywords);
}

void StoryKeywordsDB::CopyFromSnapshotData(const StoryKeywordDBSnapshot& snapshot) {
    id = snapshot.id;
    reconcile(mainKeywords, snapshot.mainKeywords);
}

void to_json(Json& json, const SubKeywordDataSnapshot& snapshot) {
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // keys in the output.
    json = Json::object();
    json["subKey"] = JsonFields::Write(snapshot.subKey);
    json["answerResult"] = static_cast<int>(snapshot.answerResult);
    json["answerStatement"] = JsonFields::Write(snapshot.answerStatement);
    json["avatarId"] = JsonFields::Write(snapshot.avatarId);
    json["optionDesc"] = JsonFields::Write(snapshot.optionDesc);
    json["unlock"] = JsonFields::Write(snapshot.unlock);
    json["good"] = snapshot.good;
}

void from_json(const Json& json, SubKeywordDataSnapshot& snapshot) {
    JsonFields::Read(json, "subKey", snapshot.subKey);
    // The answer passes through an int because it is written as its number: No is 1. Renumbering
    // AnswerResult would change the meaning of stored snapshots.
    int answer = static_cast<int>(snapshot.answerResult);
    JsonFields::Read(json, "answerResult", answer);
    snapshot.answerResult = static_cast<AnswerResult>(answer);
    JsonFields::Read(json, "answerStatement", snapshot.answerStatement);
    JsonFields::Read(json, "avatarId", snapshot.avatarId);
    JsonFields::Read(json, "optionDesc", snapshot.optionDesc);
    JsonFields::Read(json, "unlock", snapshot.unlock);
    JsonFields::Read(json, "good", snapshot.good);
}

void to_json(Json& json, const MainKeywordDataSnapshot& snapshot) {
    json = Json::object();
    json["mainKey"] = JsonFields::Write(snapshot.mainKey);
    json["depend"] = JsonFields::Write(snapshot.depend);
    json["subKeys"] = JsonFields::Write(snapshot.subKeys);
}

void from_json(const Json& json, MainKeywordDataSnapshot& snapshot) {
    JsonFields::Read(json, "mainKey", snapshot.mainKey);
    JsonFields::Read(json, "depend", snapshot.depend);
    JsonFields::Read(json, "subKeys", snapshot.subKeys);
}

void to_json(Json& json, const StoryKeywordDBSnapshot& snapshot) {
    json = Json::object();
    json["id"] = JsonFields::Write(snapshot.id);
    json["mainKeywords"] = JsonFields::Write(snapshot.mainKeywords);
}

// Reads the names that to_json writes, so a renamed key has to change in both.
void from_json(const Json& json, StoryKeywordDBSnapshot& snapshot) {
    JsonFields::Read(json, "id", snapshot.id);
    JsonFields::Read(json, "mainKeywords", snapshot.mainKeywords);
}
