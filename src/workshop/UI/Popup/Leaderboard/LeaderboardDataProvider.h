#pragma once

#include "net/QKNetwork/RemoteResources/RemoteTables.h"

#include "engine/async/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// One row of a ranking board.
struct LeaderboardDataCell {
    /// From 0; -1 when the player is not on the board.
    int rank = -1;
    std::string playerUid;
    std::string playerName;
    /// The row's tooltip; empty for none.
    std::string playerComment;
    std::string portrait;
    std::string badge;
    /// A value that is absent or empty is not shown.
    std::optional<std::string> normalFieldLeftValue;
    std::optional<std::string> normalFieldRightValue;
    std::optional<std::string> highlightedFieldValue;

    LeaderboardDataCell WithPlayerInfo(std::string newName, std::string comment, std::string newPortrait,
                                       std::string newBadge) const;
};

/// What a ranking view does when a row's avatar is clicked.
class ILeaderboardViewEventHandler {
public:
    virtual ~ILeaderboardViewEventHandler() = default;
    virtual void OnAvatarClicked(const std::string& playerUid, const std::string& playerName) = 0;
};

/// Copies the uid to the clipboard and remembers the player for the report form.
class DefaultLeaderboardViewEventHandler : public ILeaderboardViewEventHandler {
public:
    void OnAvatarClicked(const std::string& playerUid, const std::string& playerName) override;
};

/// A board as the ranking view reads it.
class ILeaderboardDataProvider {
public:
    virtual ~ILeaderboardDataProvider() = default;
    /// Row `index`, from 0 to `TotalCount() - 1`.
    virtual LeaderboardDataCell operator[](int index) const = 0;
    /// Whether the server's table lists the player.
    virtual bool ContainsUid(const std::string& uid) const = 0;
    virtual int TotalCount() const = 0;
    virtual ILeaderboardViewEventHandler& GetEventHandler() const;
    /// The local player's own row.
    virtual LeaderboardDataCell GetLocalPlayerCell() const = 0;
};

/// The local player as the boards place them: the public profile (absent before one exists) and the live values.
struct LeaderboardLocalPlayer {
    struct Profile {
        std::string uid;
        std::optional<std::string> name;
        std::optional<std::string> comment;
        std::optional<std::string> portrait;
        std::optional<std::string> badge;
    };
    std::optional<Profile> profile;
    int stageClearCount = 0;
    float answerCorrectRate = 0;
    int questionCount = 0;

    /// Read from the saved progress record.
    static LeaderboardLocalPlayer FromSavedRecord();

    const std::string& Uid() const;
    /// The player's row at `rank` with the player's values, defaults filling what the profile lacks.
    LeaderboardDataCell Cell(int rank) const;
};

/// Greater than 0 when the local values rank above `entry`: more clears, then a higher rate (a NaN below every
/// number), then fewer questions.
int ComparePlayerRank(int stageClearCount, float answerCorrectRate, int questionCount,
                      const QKNetwork::RemoteResources::PlayerLeaderboardEntry& entry);

/// The challenge board of this edition: the server's order, with the local player placed by the live values.
class MobilePlayerLeaderboardDataProvider : public ILeaderboardDataProvider {
public:
    static constexpr int MaxCount = 200;
    using Table = QKNetwork::RemoteResources::MobilePlayerLeaderboard;

    MobilePlayerLeaderboardDataProvider() = default;
    explicit MobilePlayerLeaderboardDataProvider(std::shared_ptr<const Table> table) {
        SetDataSource(std::move(table));
    }

    void SetDataSource(std::shared_ptr<const Table> table);
    void SetDataSource(std::shared_ptr<const Table> table, LeaderboardLocalPlayer local);

    LeaderboardDataCell operator[](int index) const override;
    bool ContainsUid(const std::string& uid) const override;
    int TotalCount() const override { return static_cast<int>(mergedRankIds.size()); }
    LeaderboardDataCell GetLocalPlayerCell() const override { return localPlayerCell; }

private:
    std::shared_ptr<const Table> dataSource;
    std::vector<std::string> mergedRankIds;
    LeaderboardDataCell localPlayerCell = LeaderboardLocalPlayer{}.Cell(-1);
};

/// The challenge board of the desktop edition, merged as the mobile one.
class SteamPlayerLeaderboardDataProvider : public ILeaderboardDataProvider {
public:
    static constexpr int MaxCount = 200;
    using Table = QKNetwork::RemoteResources::SteamPlayerLeaderboard;

    SteamPlayerLeaderboardDataProvider() = default;
    explicit SteamPlayerLeaderboardDataProvider(std::shared_ptr<const Table> table) { SetDataSource(std::move(table)); }

    void SetDataSource(std::shared_ptr<const Table> table);
    void SetDataSource(std::shared_ptr<const Table> table, LeaderboardLocalPlayer local);

    LeaderboardDataCell operator[](int index) const override;
    bool ContainsUid(const std::string& uid) const override;
    int TotalCount() const override { return static_cast<int>(mergedDetails.size()); }
    LeaderboardDataCell GetLocalPlayerCell() const override { return localPlayerCell; }

private:
    std::shared_ptr<const Table> dataSource;
    /// Absent for the local player's place.
    std::vector<std::optional<QKNetwork::RemoteResources::PlayerLeaderboardEntry>> mergedDetails;
    LeaderboardDataCell localPlayerCell = LeaderboardLocalPlayer{}.Cell(-1);
};

/// The creation board, shown as the server ranks it.
class CreatorLeaderboardDataProvider : public ILeaderboardDataProvider {
public:
    using Table = QKNetwork::RemoteResources::CreatorLeaderboard;

    CreatorLeaderboardDataProvider() = default;
    explicit CreatorLeaderboardDataProvider(std::shared_ptr<const Table> table) { SetDataSource(std::move(table)); }

    void SetDataSource(std::shared_ptr<const Table> table) { dataSource = std::move(table); }
    /// The local player's row is found afresh on each call; this pins the player for it instead.
    void SetLocalPlayer(std::optional<LeaderboardLocalPlayer> local) { localPlayer = std::move(local); }

    LeaderboardDataCell operator[](int index) const override;
    bool ContainsUid(const std::string& uid) const override;
    /// The table's `total`, but never more than the rows it holds.
    int TotalCount() const override;
    LeaderboardDataCell GetLocalPlayerCell() const override;

private:
    std::shared_ptr<const Table> dataSource;
    std::optional<LeaderboardLocalPlayer> localPlayer;
};

/// The shared providers, each bound anew by every refresh, so a view that holds one sees the new rows.
namespace LeaderboardDataProviderFactory {

/// Refresh the board's table and answer its provider bound to it; null when no table is available. Errors of the
/// refresh reach the caller.
engine::Task<ILeaderboardDataProvider*> GetMobilePlayerLeaderboardDataProviderWithDataSource();
engine::Task<ILeaderboardDataProvider*> GetSteamPlayerLeaderboardDataProviderWithDataSource();
engine::Task<ILeaderboardDataProvider*> GetCreatorLeaderboardDataProviderWithDataSource();

MobilePlayerLeaderboardDataProvider&
GetMobilePlayerLeaderboardDataProvider(std::shared_ptr<const MobilePlayerLeaderboardDataProvider::Table> table);
SteamPlayerLeaderboardDataProvider&
GetSteamPlayerLeaderboardDataProvider(std::shared_ptr<const SteamPlayerLeaderboardDataProvider::Table> table);
CreatorLeaderboardDataProvider&
GetCreatorLeaderboardDataProvider(std::shared_ptr<const CreatorLeaderboardDataProvider::Table> table);

DefaultLeaderboardViewEventHandler& DefaultEventHandler();

} // namespace LeaderboardDataProviderFactory
