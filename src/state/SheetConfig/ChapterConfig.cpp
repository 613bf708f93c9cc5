/*
 * Reads chapter rows and finds a story's chapter by searching the story lists one chapter after
 * another.
 */
#include "state/SheetConfig/ChapterConfig.h"

#include "state/JsonFields.h"

#include <algorithm>

void from_json(const nlohmann::ordered_json& json, ChapterConfigDB& row) {
    JsonFields::Read(json, "id", row.id);
    JsonFields::Read(json, "storyRef", row.storyRef);
}

std::pair<std::optional<std::string>, int> ChapterConfig::GetChapterAndInd(const std::string& storyId) const {
    for (const auto& [id, chapter] : *this) {
        const auto found = std::find(chapter.storyRef.begin(), chapter.storyRef.end(), storyId);
        // The place counts from 0: with stories "a" and "b", looking for "b" gives 1.
        if (found != chapter.storyRef.end())
            return {id, static_cast<int>(found - chapter.storyRef.begin())};
    }
    return {std::nullopt, -1};
}
