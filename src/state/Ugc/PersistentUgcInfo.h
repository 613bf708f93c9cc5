#pragma once

#include "state/SheetConfig/KeywordConfig.h"
#include "state/SheetConfig/StoryConfig.h"
#include "state/StoryAuthorInfo.h"

#include <memory>
#include <optional>
#include <string>

/// A player-made puzzle as it travels: a code, a download, a published file.
struct PersistentUgcInfoSnapshot {
    std::optional<std::string> key;
    std::optional<std::string> steamItemId;
    std::optional<std::string> language;
    bool allowShare = false;
    std::optional<StoryAuthorInfoSnapshot> storyAuthorInfo;
    std::optional<StoryConfigDBSnapshot> storyFlowData;
    std::optional<StoryKeywordDBSnapshot> storyKeywordDB;
};

void to_json(nlohmann::ordered_json& json, const StoryAuthorInfoSnapshot& snapshot);
void from_json(const nlohmann::ordered_json& json, StoryAuthorInfoSnapshot& snapshot);
/// Member names as the published-puzzle file has them; unknown members are ignored.
void to_json(nlohmann::ordered_json& json, const PersistentUgcInfoSnapshot& snapshot);
void from_json(const nlohmann::ordered_json& json, PersistentUgcInfoSnapshot& snapshot);

/// One puzzle written by a player: who wrote it, its story row and its keyword tree. The store, the editor, its
/// dialogs and the puzzle scene share one record through a shared pointer.
class PersistentUgcInfo : public ISnapshottable<PersistentUgcInfoSnapshot> {
public:
    /// The folder name of the puzzle and the `id` of its story row and keyword set: a lower-case GUID.
    std::optional<std::string> Key;
    /// The desktop workshop item the puzzle is bound to; absent for a puzzle made here.
    std::optional<std::string> SteamItemId;
    bool allowShare = false;
    std::optional<std::string> Language = "zh-CN";
    std::unique_ptr<StoryAuthorInfo> storyAuthorInfo;
    std::unique_ptr<StorysConfigDB> storyFlowData;
    std::unique_ptr<StoryKeywordsDB> storyKeywordData;

    /// A bare record: "zh-CN" and empty author card, story row and keyword set.
    PersistentUgcInfo();
    PersistentUgcInfo(const PersistentUgcInfo& other);
    PersistentUgcInfo& operator=(const PersistentUgcInfo& other);
    ~PersistentUgcInfo() override;

    /// The puzzle a new one starts from, written by the saved player; an empty `uuid` draws a new GUID. Throws
    /// std::logic_error "没有全局玩家信息" when the progress record has no player profile.
    static std::shared_ptr<PersistentUgcInfo> CreateDefault(const std::optional<std::string>& uuid = std::nullopt);

    /// Every lock has a key of its colour and every key a lock, and no asked question lacks its statement.
    bool ValidateUgcInfo(std::string& warning) const;
    /// Whether the texts a published puzzle needs are all there; `warning` names the first gap.
    bool CheckIfUploadable(std::optional<std::string>& warning) const;

    /// The author card is refreshed from the saved player profile first, so a snapshot names the local player.
    void PopulateSnapshotData(PersistentUgcInfoSnapshot& snapshot) const override;
    /// Missing parts are made first; the author card is taken as it stands.
    void CopyFromSnapshotData(const PersistentUgcInfoSnapshot& snapshot) override;
};

/// The "main.zuro" form of a record (the file's JSON, before compression) and back. Reading takes members by
/// name, reads null parts and lists as empty and never throws for a missing member; invalid JSON throws.
nlohmann::ordered_json UgcInfoToJson(const PersistentUgcInfo& info);
std::shared_ptr<PersistentUgcInfo> UgcInfoFromJson(const nlohmann::ordered_json& json);

namespace Utils {
/// The content problems of a puzzle, one line each; empty when there is none.
std::string UgcContentCheck(const PersistentUgcInfo& ugcData);
} // namespace Utils
