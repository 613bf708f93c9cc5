#pragma once

#include "core/OrderedMap.h"
#include "core/Utils/Storage/Json.h"
#include "core/Utils/Storage/Record.h"
#include "engine/async/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
class Texture;
}

namespace QKNetwork::RemoteResources {

using Utils::Member;

/// The head of every table of the content storage. `tableHash` must equal the text of the table's hash file.
struct RemoteTable {
    int total = 0;
    std::string tableHash;
    std::int64_t updatedTime = 0;

    const std::string& GetLocalHash() const { return tableHash; }
};

#define VRELLIN_TABLE_HEAD(Table)                                                                                      \
    Member("total", &Table::total), Member("tableHash", &Table::tableHash), Member("updatedTime", &Table::updatedTime)

/// One published puzzle of the index.
struct UgcStoryIndexTableEntry {
    std::string uid;
    std::string authorUid;
    std::string author;
    std::string portrait;
    std::string badge;
    std::string comment;
    bool allowShare = false;
    std::string storyTitle;
    std::string storyDescription;
    std::string storyPreviewUrl;
    std::string storyBackgroundUrl;
    std::string storyTruthUrl;
    int storyDifficulty = 0;
    std::string fileHash;
    std::string locale;

    /// The puzzle file's path in the content storage; the hash is one escaped path segment.
    std::string RemotePath() const;

    /// The inflated JSON text of the published puzzle, at most 65,536 bytes. Throws the error of the request, of
    /// the inflation or of a text that is not a JSON object.
    engine::Task<std::string> DownloadZuroText() const;
    /// The published puzzle read into the snapshot type, by member name.
    template <class Snapshot>
    engine::Task<Snapshot> DownloadZuro() const {
        co_return Utils::FromJson<Snapshot>(co_await DownloadZuroText());
    }
    /// Null when the entry names no picture or it cannot be had.
    engine::Task<std::shared_ptr<engine::Texture>> DownloadBackgroundImage() const;
    engine::Task<std::shared_ptr<engine::Texture>> DownloadTruthImage() const;

    static constexpr auto Fields() {
        using E = UgcStoryIndexTableEntry;
        return std::tuple{Member("uid", &E::uid),
                          Member("authorUid", &E::authorUid),
                          Member("author", &E::author),
                          Member("portrait", &E::portrait),
                          Member("badge", &E::badge),
                          Member("comment", &E::comment),
                          Member("allowShare", &E::allowShare),
                          Member("storyTitle", &E::storyTitle),
                          Member("storyDescription", &E::storyDescription),
                          Member("storyPreviewUrl", &E::storyPreviewUrl),
                          Member("storyBackgroundUrl", &E::storyBackgroundUrl),
                          Member("storyTruthUrl", &E::storyTruthUrl),
                          Member("storyDifficulty", &E::storyDifficulty),
                          Member("fileHash", &E::fileHash),
                          Member("locale", &E::locale)};
    }
};

/// The largest published puzzle once inflated.
inline constexpr std::size_t MaxZuroSize = 65'536;

struct UgcStoryIndexTable : RemoteTable {
    static constexpr const char* CosUgcStoryFolder = "content/UgcStory/";

    /// Missing or null in the text reads as empty.
    OrderedMap<std::string, UgcStoryIndexTableEntry> details;

    const OrderedMap<std::string, UgcStoryIndexTableEntry>& RawDetails() const { return details; }
    /// The entries whose locale suits the player's language, filtered on the first read and kept for this table.
    const OrderedMap<std::string, UgcStoryIndexTableEntry>& Details() const;
    /// The workshop's locale rule; every entry passes until it is set.
    static inline std::function<bool(const UgcStoryIndexTableEntry&)> MatchLocale;

    static constexpr auto Fields() {
        return std::tuple{VRELLIN_TABLE_HEAD(UgcStoryIndexTable), Member("details", &UgcStoryIndexTable::details)};
    }

private:
    mutable std::optional<OrderedMap<std::string, UgcStoryIndexTableEntry>> filtered;
};

struct UgcStorySortRefTableEntry {
    int likes = 0;
    int subscriptions = 0;
    std::int64_t updatedTime = 0;

    static constexpr auto Fields() {
        using E = UgcStorySortRefTableEntry;
        return std::tuple{Member("likes", &E::likes), Member("subscriptions", &E::subscriptions),
                          Member("updatedTime", &E::updatedTime)};
    }
};

struct UgcStorySortRefTable : RemoteTable {
    OrderedMap<std::string, UgcStorySortRefTableEntry> details;

    static constexpr auto Fields() {
        return std::tuple{VRELLIN_TABLE_HEAD(UgcStorySortRefTable), Member("details", &UgcStorySortRefTable::details)};
    }
};

struct CreatorLeaderboardEntry {
    std::string uid;
    std::string userName;
    std::string portrait;
    std::string badge;
    std::string comment;
    int totalLikes = 0;
    int totalSubscriptionCount = 0;
    int totalPublishedWork = 0;
    std::int64_t lastUpdatedTime = 0;

    static constexpr auto Fields() {
        using E = CreatorLeaderboardEntry;
        return std::tuple{Member("uid", &E::uid),
                          Member("userName", &E::userName),
                          Member("portrait", &E::portrait),
                          Member("badge", &E::badge),
                          Member("comment", &E::comment),
                          Member("totalLikes", &E::totalLikes),
                          Member("totalSubscriptionCount", &E::totalSubscriptionCount),
                          Member("totalPublishedWork", &E::totalPublishedWork),
                          Member("lastUpdatedTime", &E::lastUpdatedTime)};
    }
};

/// Best first.
struct CreatorLeaderboard : RemoteTable {
    std::vector<CreatorLeaderboardEntry> details;

    static constexpr auto Fields() {
        return std::tuple{VRELLIN_TABLE_HEAD(CreatorLeaderboard), Member("details", &CreatorLeaderboard::details)};
    }
};

/// A player of the mobile and the desktop boards.
struct PlayerLeaderboardEntry {
    std::string uid;
    std::string userName;
    std::string comment;
    std::string badge;
    std::string portrait;
    int questionCount = 0;
    float answerCorrectRate = 0;
    int stageClearTotalCount = 0;

    static constexpr auto Fields() {
        using E = PlayerLeaderboardEntry;
        return std::tuple{Member("uid", &E::uid),
                          Member("userName", &E::userName),
                          Member("comment", &E::comment),
                          Member("badge", &E::badge),
                          Member("portrait", &E::portrait),
                          Member("questionCount", &E::questionCount),
                          Member("answerCorrectRate", &E::answerCorrectRate),
                          Member("stageClearTotalCount", &E::stageClearTotalCount)};
    }
};

using MobilePlayerLeaderboardEntry = PlayerLeaderboardEntry;
using SteamPlayerLeaderboardEntry = PlayerLeaderboardEntry;

struct MobilePlayerLeaderboard : RemoteTable {
    OrderedMap<std::string, MobilePlayerLeaderboardEntry> details;
    /// The board's order, best first; it may name players without an entry.
    std::vector<std::string> stageClearRankIds;

    static constexpr auto Fields() {
        return std::tuple{VRELLIN_TABLE_HEAD(MobilePlayerLeaderboard),
                          Member("details", &MobilePlayerLeaderboard::details),
                          Member("stageClearRankIds", &MobilePlayerLeaderboard::stageClearRankIds)};
    }
};

/// Best first.
struct SteamPlayerLeaderboard : RemoteTable {
    std::vector<SteamPlayerLeaderboardEntry> details;

    static constexpr auto Fields() {
        return std::tuple{VRELLIN_TABLE_HEAD(SteamPlayerLeaderboard),
                          Member("details", &SteamPlayerLeaderboard::details)};
    }
};

#undef VRELLIN_TABLE_HEAD

} // namespace QKNetwork::RemoteResources
