#pragma once

#include "core/Utils/DataSnapshot/ISnapshottable.h"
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

/// The part of a player-made puzzle's extras that travels between devices.
struct StoryFlowUgcDataSnapshot {
    engine::DateTime updateDate;
    std::optional<std::string> bg;
    std::optional<std::string> truthImg;
};

/// A story row as it travels between devices and in published puzzles.
struct StoryConfigDBSnapshot {
    std::optional<StoryFlowUgcDataSnapshot> ugc;
    std::optional<std::string> id;
    std::optional<std::string> title;
    std::optional<std::string> truth;
    int difficult = 0;
    std::optional<std::string> truthImg;
    std::optional<std::string> bg;
    std::optional<std::string> voice;
    std::optional<std::string> story;
    int narrator = 0;
    bool requirePiece = false;
    std::optional<std::vector<StoryQuestion>> questions;
    std::optional<std::string> extArg;
};

void to_json(nlohmann::ordered_json& json, const StoryFlowUgcDataSnapshot& snapshot);
void from_json(const nlohmann::ordered_json& json, StoryFlowUgcDataSnapshot& snapshot);
void to_json(nlohmann::ordered_json& json, const StoryConfigDBSnapshot& snapshot);
void from_json(const nlohmann::ordered_json& json, StoryConfigDBSnapshot& snapshot);

/// What a player-made puzzle adds to its story row.
struct StroyFlowUgcData : ISnapshottable<StoryFlowUgcDataSnapshot> {
    engine::DateTime updateDate;
    glm::vec2 truthImageOffestRatio{0, 0};
    glm::vec2 truthImageSizeRatio{1, 1};
    glm::vec2 bgOffestRatio{0, 0};
    glm::vec2 bgSizeRatio{1, 1};
    std::optional<std::string> bg;
    std::optional<std::string> truthImg;

    /// The date and the two picture names; the ratios stay as they are.
    void PopulateSnapshotData(StoryFlowUgcDataSnapshot& snapshot) const override;
    void CopyFromSnapshotData(const StoryFlowUgcDataSnapshot& snapshot) override;
};

/// One soup puzzle: the strange story, its hidden truth and three final questions.
struct StorysConfigDB : ISnapshottable<StoryConfigDBSnapshot> {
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

    /// A row without questions gives a snapshot without them; the questions themselves are shared, not copied.
    void PopulateSnapshotData(StoryConfigDBSnapshot& snapshot) const override;
    /// Makes the extras when the row has none; a snapshot without questions empties the row's list.
    void CopyFromSnapshotData(const StoryConfigDBSnapshot& snapshot) override;
};

void from_json(const nlohmann::ordered_json& json, StorysConfigDB& row);

using StoryConfig = QKDataConfig<StorysConfigDB>;
