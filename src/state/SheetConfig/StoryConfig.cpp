#include "state/SheetConfig/StoryConfig.h"

#include "state/JsonFields.h"

#include <stdexcept>

using JsonFields::Json;

void to_json(Json& json, const StoryQuestion& question) {
    json = Json::object();
    json["question"] = JsonFields::Write(question.question);
    json["answers"] = JsonFields::Write(question.answers);
}

namespace {

std::optional<std::vector<std::string>> answerList(const Json& json) {
    if (!json.is_array())
        return std::nullopt;
    std::vector<std::string> answers;
    for (const auto& answer : json) {
        if (!answer.is_string())
            return std::nullopt;
        answers.push_back(answer.get<std::string>());
    }
    return answers;
}

std::string questionText(const Json& json) {
    if (json.is_string())
        return json.get<std::string>();
    return "";
}

const Json* member(const Json& json, const char* name, const char* fallback) {
    auto found = json.find(name);
    if (found == json.end())
        found = json.find(fallback);
    return found == json.end() || found->is_null() ? nullptr : &*found;
}

} // namespace

void from_json(const Json& json, StoryQuestion& question) {
    if (json.is_null()) {
        question = StoryQuestion();
    } else if (json.is_array()) {
        const std::string text = json.empty() ? "" : questionText(json[0]);
        question = StoryQuestion(text, json.size() >= 2 ? answerList(json[1]) : std::nullopt);
    } else if (json.is_object()) {
        const Json* text = member(json, "question", "Item1");
        const Json* answers = member(json, "answers", "Item2");
        question = StoryQuestion(text ? questionText(*text) : "", answers ? answerList(*answers) : std::nullopt);
    } else {
        std::string type = json.type_name();
        if (json.is_string())
            type = "String";
        throw nlohmann::json::type_error::create(302, "Unsupported token for T: " + type, &json);
    }
}

void from_json(const Json& json, StorysConfigDB& row) {
    JsonFields::Read(json, "rowIndex", row.rowIndex);
    JsonFields::Read(json, "id", row.id);
    JsonFields::Read(json, "title", row.title);
    JsonFields::Read(json, "truth", row.truth);
    JsonFields::Read(json, "story", row.story);
    JsonFields::Read(json, "questions", row.questions);
    JsonFields::Read(json, "difficult", row.difficult);
    JsonFields::Read(json, "truthImg", row.truthImg);
    JsonFields::Read(json, "bg", row.bg);
    JsonFields::Read(json, "voice", row.voice);
    int narrator = static_cast<int>(row.narrator);
    JsonFields::Read(json, "narrator", narrator);
    row.narrator = narrator == 1 ? StoryNarrator::Night : StoryNarrator::Day;
    JsonFields::Read(json, "requirePiece", row.requirePiece);
    JsonFields::Read(json, "extArg", row.extArg);
}
