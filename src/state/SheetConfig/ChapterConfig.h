#pragma once

#include "state/SheetConfig/QKDataConfig.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// A chapter's stories in play order. Chapters "1" to "4" are the day side, "5" to "8" the night side.
struct ChapterConfigDB {
    std::string id;
    std::vector<std::string> storyRef;
};

void from_json(const nlohmann::ordered_json& json, ChapterConfigDB& row);

class ChapterConfig : public QKDataConfig<ChapterConfigDB> {
public:
    ChapterConfig() = default;
    ChapterConfig(QKDataConfig<ChapterConfigDB> rows) : QKDataConfig(std::move(rows)) {}

    /// The first chapter in stored order that lists the story, and the story's place in it; (absent, -1) for none.
    std::pair<std::optional<std::string>, int> GetChapterAndInd(const std::string& storyId) const;
};
