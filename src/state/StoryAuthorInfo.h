#pragma once

#include "core/Utils/DataSnapshot/ISnapshottable.h"
#include "state/Dates.h"
#include "state/GlobalData.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

struct StoryAuthorInfoSnapshot {
    std::optional<std::string> name;
    std::optional<std::string> portrait;
    std::optional<std::string> mark;
    std::optional<std::string> uid;
    bool sourceOriginal = false;
    std::optional<std::string> comment;
    int versionIndex = 0;
    engine::DateTime lastUpdateTime;
    std::optional<std::string> preview;
};

/// The author block of a player-made puzzle: the author's profile as it stood, and the puzzle's version.
struct StoryAuthorInfo : PlayerInfo, ISnapshottable<StoryAuthorInfoSnapshot> {
    int VersionIndex = 0;
    engine::DateTime LastUpdateTime;
    std::optional<std::string> Preview;
    glm::vec2 previewOffestRatio{0, 0};
    glm::vec2 previewSizeRatio{1, 1};

    /// Takes the profile of the progress record; throws std::logic_error "没有全局玩家信息" without one.
    void SyncInfoFromGlobal();
    /// The profile of the progress record with this block's version; the ratios are not part of the snapshot.
    void PopulateSnapshotData(StoryAuthorInfoSnapshot& snapshot) const override;
    void CopyFromSnapshotData(const StoryAuthorInfoSnapshot& snapshot) override;
};
