#pragma once

#include "core/Utils/DataSnapshot/ISnapshottable.h"
#include "state/SheetConfig/QKDataConfig.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class AnswerResult { Yes = 0, No = 1, Unrelated = 2, Why = 3 };

struct SubKeywordDataSnapshot {
    std::optional<std::string> subKey;
    AnswerResult answerResult = AnswerResult::Yes;
    std::optional<std::string> answerStatement;
    std::optional<std::string> avatarId;
    std::optional<std::string> optionDesc;
    /// A plain text in snapshots, never the array form.
    std::optional<std::string> unlock;
    bool good = false;
};

struct MainKeywordDataSnapshot {
    std::optional<std::string> mainKey;
    std::optional<std::string> depend;
    std::optional<std::vector<SubKeywordDataSnapshot>> subKeys;
};

struct StoryKeywordDBSnapshot {
    std::optional<std::string> id;
    std::optional<std::vector<MainKeywordDataSnapshot>> mainKeywords;
};

void to_json(nlohmann::ordered_json& json, const SubKeywordDataSnapshot& snapshot);
void from_json(const nlohmann::ordered_json& json, SubKeywordDataSnapshot& snapshot);
void to_json(nlohmann::ordered_json& json, const MainKeywordDataSnapshot& snapshot);
void from_json(const nlohmann::ordered_json& json, MainKeywordDataSnapshot& snapshot);
void to_json(nlohmann::ordered_json& json, const StoryKeywordDBSnapshot& snapshot);
void from_json(const nlohmann::ordered_json& json, StoryKeywordDBSnapshot& snapshot);

/// A question under a main keyword, with its preset answer.
struct SubKeywordData : ISnapshottable<SubKeywordDataSnapshot> {
    std::optional<std::string> subKey;
    AnswerResult answerResult = AnswerResult::Yes;
    std::optional<std::string> answerStatement;
    /// A face icon shown in front of the remark.
    std::optional<std::string> avatarId;
    /// A remark shown after the answer.
    std::optional<std::string> optionDesc;
    /// Asking this question opens the main keyword whose `depend` equals it.
    std::optional<std::string> unlock;
    bool good = false;
    int rowIndex = 0;

    /// Makes it a new question as the editor offers one: the default texts, answer No, nothing else set.
    void OnRequired();
    void PopulateSnapshotData(SubKeywordDataSnapshot& snapshot) const override;
    void CopyFromSnapshotData(const SubKeywordDataSnapshot& snapshot) override;
};

/// A keyword the player picks first; it stays hidden while `depend` names a lock no question has opened yet.
struct MainKeywordData : ISnapshottable<MainKeywordDataSnapshot> {
    static constexpr int MinSubKeywordCount = 4;
    static constexpr int MaxSubKeywordCount = 8;

    std::optional<std::string> mainKey;
    std::optional<std::string> depend;
    std::vector<SubKeywordData> subKeys;
    int rowIndex = 0;

    /// The first sub keyword other than `except` whose `unlock` equals `keyName`.
    std::pair<bool, SubKeywordData*> ContainsKey(const std::optional<std::string>& keyName,
                                                 const SubKeywordData* except = nullptr);

    /// Makes it a new keyword: the default text, no lock, and four new sub keywords in place of its own.
    void OnRequired();
    void PopulateSnapshotData(MainKeywordDataSnapshot& snapshot) const override;
    /// The list ends with exactly the snapshot's sub keywords; those already there keep their place.
    void CopyFromSnapshotData(const MainKeywordDataSnapshot& snapshot) override;
};

/// Everything the player can ask about one story. Positions matter: an asked question is saved as
/// main position × 100 + sub position.
struct StoryKeywordsDB : ISnapshottable<StoryKeywordDBSnapshot> {
    static constexpr int MinMainKeywordCount = 4;
    static constexpr int MaxMainKeywordCount = 8;

    std::optional<std::string> id;
    std::vector<MainKeywordData> mainKeywords;

    /// The first main keyword other than `except` whose `depend` equals `lockName`.
    std::pair<bool, MainKeywordData*> ContainsLock(const std::optional<std::string>& lockName,
                                                   const MainKeywordData* except = nullptr);
    std::pair<bool, SubKeywordData*> ContainsKey(const std::optional<std::string>& keyName,
                                                 const SubKeywordData* except = nullptr);

    void PopulateSnapshotData(StoryKeywordDBSnapshot& snapshot) const override;
    void CopyFromSnapshotData(const StoryKeywordDBSnapshot& snapshot) override;
};

/// `unlock` reads from a text or from the first element of an array; other values read as absent.
void from_json(const nlohmann::ordered_json& json, SubKeywordData& row);
void from_json(const nlohmann::ordered_json& json, MainKeywordData& row);
void from_json(const nlohmann::ordered_json& json, StoryKeywordsDB& row);

using KeywordConfig = QKDataConfig<StoryKeywordsDB>;
