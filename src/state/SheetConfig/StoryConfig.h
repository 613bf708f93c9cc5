#pragma once

#include "state/Dates.h"
#include "state/SheetConfig/QKDataConfig.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

/// One final multiple-choice question of a story. The first answer is the right one.
struct StoryQuestion {
    std::optional<std::string> question;
    std::optional<std::vector<std::string>> answers;

    StoryQuestion() = default;
    /// An absent question becomes the empty text and absent answers an empty list.
    StoryQuestion(std::optional<std::string> question, std::optional<std::vector<std::string>> answers)
        : question(question.value_or("")), answers(answers ? std::move(answers) : std::vector<std::string>{}) {}
};

/// Always written as {"question", "answers"}; read also from [question, answers], "Item1"/"Item2" and null.
/// Any other token fails with "Unsupported token for T: <type>".
void to_json(nlohmann::ordered_json& json, const StoryQuestion& question);
void from_json(const nlohmann::ordered_json& json, StoryQuestion& question);

enum class StoryNarrator { Day = 0, Night = 1 };

/// What a player-made puzzle adds to its story row.
struct StroyFlowUgcData {
    engine::DateTime updateDate;
    glm::vec2 truthImageOffestRatio{0, 0};
    glm::vec2 truthImageSizeRatio{1, 1};
    glm::vec2 bgOffestRatio{0, 0};
    glm::vec2 bgSizeRatio{1, 1};
    std::optional<std::string> bg;
    std::optional<std::string> truthImg;
};

/// One soup puzzle: the strange story, its hidden truth and three final questions.
struct StorysConfigDB {
    std::optional<StroyFlowUgcData> ugc;
    int rowIndex = 0;
    std::optional<std::string> id;
    std::optional<std::string> title;
    std::optional<std::string> truth;
    std::string story;
    std::vector<StoryQuestion> questions;
    int difficult = 0;
    std::optional<std::string> truthImg;
    std::optional<std::string> bg;
    std::optional<std::string> voice;
    StoryNarrator narrator = StoryNarrator::Day;
    bool requirePiece = false;
    /// The option string; the puzzle scene reads its command "bgm".
    std::optional<std::string> extArg;

    bool IsDay() const { return narrator == StoryNarrator::Day; }
};

void from_json(const nlohmann::ordered_json& json, StorysConfigDB& row);

using StoryConfig = QKDataConfig<StorysConfigDB>;
