#include "state/SheetConfig/KeywordConfig.h"

#include "state/JsonFields.h"

using JsonFields::Json;

std::pair<bool, SubKeywordData*> MainKeywordData::ContainsKey(const std::optional<std::string>& keyName,
                                                              const SubKeywordData* except) {
    for (auto& sub : subKeys)
        if (&sub != except && sub.unlock == keyName)
            return {true, &sub};
    return {false, nullptr};
}

std::pair<bool, MainKeywordData*> StoryKeywordsDB::ContainsLock(const std::optional<std::string>& lockName,
                                                                const MainKeywordData* except) {
    for (auto& main : mainKeywords)
        if (&main != except && main.depend == lockName)
            return {true, &main};
    return {false, nullptr};
}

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
