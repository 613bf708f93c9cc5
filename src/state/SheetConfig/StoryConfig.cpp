/*
 * Moves story rows and their questions between JSON, the in-memory row and the snapshot. Row JSON
 * enters through from_json; PopulateSnapshotData fills a snapshot that to_json writes, and
 * from_json followed by CopyFromSnapshotData brings it back. Questions are accepted in several
 * shapes but written in one. The row keeps its narrator as an enum and its story and questions as
 * plain values, where the snapshot has an integer and optionals, so the copy methods translate
 * between them. A new snapshot field needs a line in both copy methods and both snapshot JSON
 * functions.
 */
#include "state/SheetConfig/StoryConfig.h"

#include "state/JsonFields.h"

#include <stdexcept>

using JsonFields::Json;

// Uses the key names that from_json tries first, so its own output reads back without the Item1
// and Item2 fallbacks.
void to_json(Json& json, const StoryQuestion& question) {
    json = Json::object();
    json["question"] = JsonFields::Write(question.question);
    json["answers"] = JsonFields::Write(question.answers);
}

namespace {

// Takes the list whole or not at all: ["a", "b"] gives two answers, while ["a", 3] gives nothing.
// Dropping only the bad entry could move another answer into first place, the place of the right
// one.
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

// The fallback name is tried only when the first is missing; a null under the first name ends the
// search with no value, even if the fallback holds one. The result points into `json` and must not
// outlive it.
const Json* member(const Json& json, const char* name, const char* fallback) {
    auto found = json.find(name);
    if (found == json.end())
        found = json.find(fallback);
    return found == json.end() || found->is_null() ? nullptr : &*found;
}

/// Option strings are written as their text; an empty object, as older files hold, reads as no options.
void readOptionString(const Json& json, std::optional<std::string>& out) {
    // When the field is not found `out` keeps its value, whereas a field holding a number, boolean
    // or array clears it below.
    const Json* found = JsonFields::Find(json, "extArg");
    if (!found)
        return;
    if (found->is_string())
        out = found->get<std::string>();
    else if (found->is_object())
        out = "";
    else
        out.reset();
}

} // namespace

void from_json(const Json& json, StoryQuestion& question) {
    if (json.is_null()) {
        // Null leaves both members absent, unlike an empty array, which gives an empty text and an
        // empty list.
        question = StoryQuestion();
    } else if (json.is_array()) {
        // Short arrays are accepted: [] gives an empty text without answers, ["Why?"] the text
        // with an empty list. Elements after the second are ignored.
        const std::string text = json.empty() ? "" : questionText(json[0]);
        question = StoryQuestion(text, json.size() >= 2 ? answerList(json[1]) : std::nullopt);
    } else if (json.is_object()) {
        const Json* text = member(json, "question", "Item1");
        const Json* answers = member(json, "answers", "Item2");
        question = StoryQuestion(text ? questionText(*text) : "", answers ? answerList(*answers) : std::nullopt);
    } else {
        // The float test must come before is_number, which is true for floats too: 2.5 is named
        // "Float" and 7 falls through to "Integer".
        const char* type = json.is_string()         ? "String"
                           : json.is_boolean()      ? "Boolean"
                           : json.is_number_float() ? "Float"
                           : json.is_number()       ? "Integer"
                                                    : json.type_name();
        // 302 is the id the JSON library itself gives to a value of the wrong type, so handlers of
        // its type_error catch this one as well.
        throw nlohmann::json::type_error::create(302, std::string("Unsupported token for T: ") + type, &json);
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
    // Read into an integer that starts from the row's current value, then mapped by hand, so that
    // a number outside the enum cannot get in: 1 is Night, and 0, 2 or -1 all become Day.
    int narrator = static_cast<int>(row.narrator);
    JsonFields::Read(json, "narrator", narrator);
    row.narrator = narrator == 1 ? StoryNarrator::Night : StoryNarrator::Day;
    JsonFields::Read(json, "requirePiece", row.requirePiece);
    readOptionString(json, row.extArg);
}

void StroyFlowUgcData::PopulateSnapshotData(StoryFlowUgcDataSnapshot& snapshot) const {
    snapshot.updateDate = updateDate;
    snapshot.bg = bg;
    snapshot.truthImg = truthImg;
}

void StroyFlowUgcData::CopyFromSnapshotData(const StoryFlowUgcDataSnapshot& snapshot) {
    updateDate = snapshot.updateDate;
    bg = snapshot.bg;
    truthImg = snapshot.truthImg;
}

void StorysConfigDB::PopulateSnapshotData(StoryConfigDBSnapshot& snapshot) const {
    if (ugc) {
        // A fresh value replaces extras left in a reused snapshot, and the else branch clears
        // them, so nothing of an earlier row remains.
        snapshot.ugc.emplace();
        ugc->PopulateSnapshotData(*snapshot.ugc);
    } else {
        snapshot.ugc.reset();
    }
    snapshot.id = id;
    snapshot.title = title;
    snapshot.truth = truth;
    snapshot.difficult = difficult;
    snapshot.truthImg = truthImg;
    snapshot.bg = bg;
    snapshot.voice = voice;
    snapshot.story = story;
    snapshot.narrator = static_cast<int>(narrator);
    snapshot.requirePiece = requirePiece;
    // An empty list travels as an absent one and comes back as an empty list. The assignment
    // copies the questions, so later changes to the row do not reach the snapshot.
    if (questions.empty())
        snapshot.questions.reset();
    else
        snapshot.questions = questions;
    snapshot.extArg = extArg;
}

// Overwrites every row field that the snapshot carries; rowIndex is not among them and keeps its
// value.
void StorysConfigDB::CopyFromSnapshotData(const StoryConfigDBSnapshot& snapshot) {
    if (!ugc)
        ugc.emplace();
    // Without extras in the snapshot, those the row already had keep their date and pictures, and
    // newly made ones keep their defaults.
    if (snapshot.ugc)
        ugc->CopyFromSnapshotData(*snapshot.ugc);
    id = snapshot.id;
    title = snapshot.title;
    truth = snapshot.truth;
    difficult = snapshot.difficult;
    truthImg = snapshot.truthImg;
    bg = snapshot.bg;
    voice = snapshot.voice;
    // The row's story cannot be absent, so a missing one becomes the empty text.
    story = snapshot.story.value_or("");
    narrator = snapshot.narrator == 1 ? StoryNarrator::Night : StoryNarrator::Day;
    requirePiece = snapshot.requirePiece;
    extArg = snapshot.extArg;
    questions.clear();
    if (snapshot.questions)
        questions = *snapshot.questions;
}

void to_json(Json& json, const StoryFlowUgcDataSnapshot& snapshot) {
    json = Json::object();
    json["updateDate"] = JsonFields::WriteDate(snapshot.updateDate);
    json["bg"] = JsonFields::Write(snapshot.bg);
    json["truthImg"] = JsonFields::Write(snapshot.truthImg);
}

void from_json(const Json& json, StoryFlowUgcDataSnapshot& snapshot) {
    JsonFields::Read(json, "updateDate", snapshot.updateDate);
    JsonFields::Read(json, "bg", snapshot.bg);
    JsonFields::Read(json, "truthImg", snapshot.truthImg);
}

void to_json(Json& json, const StoryConfigDBSnapshot& snapshot) {
    json = Json::object();
    json["ugc"] = JsonFields::Write(snapshot.ugc);
    json["id"] = JsonFields::Write(snapshot.id);
    json["title"] = JsonFields::Write(snapshot.title);
    json["truth"] = JsonFields::Write(snapshot.truth);
    json["difficult"] = snapshot.difficult;
    json["truthImg"] = JsonFields::Write(snapshot.truthImg);
    json["bg"] = JsonFields::Write(snapshot.bg);
    json["voice"] = JsonFields::Write(snapshot.voice);
    json["story"] = JsonFields::Write(snapshot.story);
    json["narrator"] = snapshot.narrator;
    json["requirePiece"] = snapshot.requirePiece;
    json["questions"] = JsonFields::Write(snapshot.questions);
    json["extArg"] = JsonFields::Write(snapshot.extArg);
}

// The key names must stay the same as in to_json above. extArg goes through readOptionString, as
// in the row, so the object form is accepted here too.
void from_json(const Json& json, StoryConfigDBSnapshot& snapshot) {
    JsonFields::Read(json, "ugc", snapshot.ugc);
    JsonFields::Read(json, "id", snapshot.id);
    JsonFields::Read(json, "title", snapshot.title);
    JsonFields::Read(json, "truth", snapshot.truth);
    JsonFields::Read(json, "difficult", snapshot.difficult);
    JsonFields::Read(json, "truthImg", snapshot.truthImg);
    JsonFields::Read(json, "bg", snapshot.bg);
    JsonFields::Read(json, "voice", snapshot.voice);
    JsonFields::Read(json, "story", snapshot.story);
    JsonFields::Read(json, "narrator", snapshot.narrator);
    JsonFields::Read(json, "requirePiece", snapshot.requirePiece);
    JsonFields::Read(json, "questions", snapshot.questions);
    readOptionString(json, snapshot.extArg);
}
