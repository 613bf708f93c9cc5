/*
 * Presents downloaded leaderboard tables as uniform rows for a view. The two player boards merge
 * the local player in on SetDataSource: the old entry is taken out, the live values pick a new
 * place, and the list is cut to MaxCount. The creators' board keeps the table's order and only
 * looks the local player up. The factory refreshes a table, hands it to the one shared provider of
 * its kind and returns that provider, so a later request changes the rows seen by those who
 * already hold it.
 */
#include "workshop/UI/Popup/Leaderboard/LeaderboardDataProvider.h"

#include "net/QKNetwork/RemoteResources/RemoteResourcesProvider.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "ui/DialogUtils.h"

#include "engine/Format.h"
#include "engine/input/TextInput.h"
#include "novel/services/ServiceContainer.h"

#include <algorithm>
#include <cmath>

using namespace QKNetwork::RemoteResources;

namespace {

// Stand in wherever a row has no portrait or badge of its own: for an undescribed uid, and for a
// local profile whose value is missing or empty.
constexpr const char* DefaultPortrait = "101";
constexpr const char* DefaultBadge = "201";

std::string Percent(float rate) {
    return engine::FormatValue(rate, "P2");
}

/// A ranked player as a row; a uid that the table does not describe shows as a default player with no values.
LeaderboardDataCell PlayerRow(int rank, const std::string& uid, const PlayerLeaderboardEntry* entry) {
    if (!entry)
        return {rank, uid, UIStrings::默认玩家名, "", DefaultPortrait, DefaultBadge, {}, {}, {}};
    // The cell is filled by position, so the order of the values matters: question count, correct
    // rate and clears last. CreatorRow puts subscriptions, published works and likes into the same
    // three places.
    return {rank,
            entry->uid,
            entry->userName,
            entry->comment,
            entry->portrait,
            entry->badge,
            std::to_string(entry->questionCount),
            Percent(entry->answerCorrectRate),
            std::to_string(entry->stageClearTotalCount)};
}

LeaderboardDataCell CreatorRow(int rank, const CreatorLeaderboardEntry& entry) {
    return {rank,
            entry.uid,
            entry.userName,
            entry.comment,
            entry.portrait,
            entry.badge,
            std::to_string(entry.totalSubscriptionCount),
            std::to_string(entry.totalPublishedWork),
            std::to_string(entry.totalLikes)};
}

/// The first of `count` places whose entry the local values rank above; places without an entry are passed over.
template <class EntryAt>
int LocalPlace(const LeaderboardLocalPlayer& local, int count, EntryAt entryAt) {
    // Expects the places in ranking order, best first. The comparison is strict, so the local
    // player goes behind entries with equal values: with 5 clears against 9, 5 and 3, and the rest
    // equal, the place is 2. Outranking nobody gives count, the position after the last.
    for (int place = 0; place < count; ++place) {
        const PlayerLeaderboardEntry* entry = entryAt(place);
        if (entry && ComparePlayerRank(local.stageClearCount, local.answerCorrectRate, local.questionCount, *entry) > 0)
            return place;
    }
    return count;
}

// NaN ranks below every number and equal to another NaN. With plain < and > a NaN would count as
// equal to any rate, and the place would then depend on the next criterion.
int CompareRate(float local, float other) {
    const bool localNaN = std::isnan(local), otherNaN = std::isnan(other);
    if (localNaN || otherNaN)
        return localNaN == otherNaN ? 0 : (localNaN ? -1 : 1);
    return local < other ? -1 : (local > other ? 1 : 0);
}

// Gives the sign without subtracting, so extreme values cannot overflow.
template <class T>
int Compare(T left, T right) {
    return left < right ? -1 : (left > right ? 1 : 0);
}

} // namespace

// Replaces only the four profile texts; rank, uid and the three values come from this cell, which
// stays unchanged.
LeaderboardDataCell LeaderboardDataCell::WithPlayerInfo(std::string newName, std::string comment,
                                                        std::string newPortrait, std::string newBadge) const {
    LeaderboardDataCell copy = *this;
    copy.playerName = std::move(newName);
    copy.playerComment = std::move(comment);
    copy.portrait = std::move(newPortrait);
    copy.badge = std::move(newBadge);
    return copy;
}

void DefaultLeaderboardViewEventHandler::OnAvatarClicked(const std::string& playerUid, const std::string& playerName) {
    // One click does two things: the uid goes to the clipboard, and the player is remembered in
    // TmpData as the one to report, replacing an earlier choice. The notice is not waited for.
    engine::IClipboard::Current().SetText(playerUid);
    TmpData::Instance().playerToReport = PlayerToReport{playerUid, playerName};
    Utils::ShowNotifyUI(UIStrings::复制玩家UID成功, UIStrings::系统).Forget();
}

ILeaderboardViewEventHandler& ILeaderboardDataProvider::GetEventHandler() const {
    return LeaderboardDataProviderFactory::DefaultEventHandler();
}

LeaderboardLocalPlayer LeaderboardLocalPlayer::FromSavedRecord() {
    LeaderboardLocalPlayer local;
    auto* record = GlobalData::Instance();
    // Without a saved record the profile stays absent, so Uid() is empty and the boards insert no
    // row for the player.
    if (!record)
        return local;
    const auto& info = record->PlayerInfo;
    // A missing UID becomes an empty string, which the merges treat like a missing profile.
    local.profile = Profile{info.UID.value_or(""), info.Name, info.Comment, info.Portriat, info.Mark};
    local.stageClearCount = info.StageClearTotalCount();
    local.answerCorrectRate = record->GetStoryPlayStatesAndRefresh().judgeRate;
    local.questionCount = record->KeywordAskCount;
    return local;
}

const std::string& LeaderboardLocalPlayer::Uid() const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    return profile ? profile->uid : none;
}

LeaderboardDataCell LeaderboardLocalPlayer::Cell(int rank) const {
    // Empty counts as missing here, so a blank name, portrait or badge falls back to its default.
    // The comment skips this helper because an empty comment is valid.
    const auto text = [](const std::optional<std::string>& value, const std::string& fallback) {
        return value && !value->empty() ? *value : fallback;
    };
    // The three values are the live ones and are filled in even when there is no profile.
    LeaderboardDataCell cell{rank,
                             Uid(),
                             UIStrings::默认玩家名,
                             "",
                             DefaultPortrait,
                             DefaultBadge,
                             std::to_string(questionCount),
                             Percent(answerCorrectRate),
                             std::to_string(stageClearCount)};
    if (profile) {
        cell.playerName = text(profile->name, UIStrings::默认玩家名);
        cell.playerComment = profile->comment.value_or("");
        cell.portrait = text(profile->portrait, DefaultPortrait);
        cell.badge = text(profile->badge, DefaultBadge);
    }
    return cell;
}

// Positive means the given values rank above the entry. More clears win, then the higher correct
// rate.
int ComparePlayerRank(int stageClearCount, float answerCorrectRate, int questionCount,
                      const PlayerLeaderboardEntry& entry) {
    if (const int clears = Compare(stageClearCount, entry.stageClearTotalCount); clears != 0)
        return clears;
    if (const int rate = CompareRate(answerCorrectRate, entry.answerCorrectRate); rate != 0)
        return rate;
    // The arguments are swapped because fewer questions rank higher: with clears and rate equal,
    // 40 questions against 55 compares 55 with 40 and gives 1.
    return Compare(entry.questionCount, questionCount);
}

// --- The mobile board.

void MobilePlayerLeaderboardDataProvider::SetDataSource(std::shared_ptr<const Table> table) {
    SetDataSource(std::move(table), LeaderboardLocalPlayer::FromSavedRecord());
}

void MobilePlayerLeaderboardDataProvider::SetDataSource(std::shared_ptr<const Table> table,
                                                        LeaderboardLocalPlayer local) {
    dataSource = std::move(table);
    // A copy, because the table is shared and const while the merge removes and inserts ids.
    // Without a table the list starts empty, and a player with a uid becomes its only row.
    std::vector<std::string> ids = dataSource ? dataSource->stageClearRankIds : std::vector<std::string>{};
    const std::string& uid = local.Uid();
    // The server's place for the player is stale; the live values decide.
    if (!uid.empty())
        std::erase(ids, uid);
    // An id without details yields null, which LocalPlace passes over. With no table there are no
    // ids, so the lambda is never called and the null pointer is not touched.
    const int place = LocalPlace(local, static_cast<int>(ids.size()), [&](int at) -> const PlayerLeaderboardEntry* {
        const auto found = dataSource->details.find(ids[at]);
        return found == dataSource->details.end() ? nullptr : &found->second;
    });
    if (!uid.empty())
        ids.insert(ids.begin() + place, uid);
    // Takes the place before the cut, so a player who falls beyond MaxCount loses the row but
    // keeps the true rank in this cell. Ranks count from 0.
    localPlayerCell = local.Cell(place);
    // resize could also grow the list and add empty ids, hence the test.
    if (ids.size() > MaxCount)
        ids.resize(MaxCount);
    mergedRankIds = std::move(ids);
}

LeaderboardDataCell MobilePlayerLeaderboardDataProvider::operator[](int index) const {
    const std::string& uid = mergedRankIds.at(index);
    // The local row comes from the live cell, not from the table's older entry. The empty check
    // keeps a blank id in the table from being taken for a player without a uid.
    if (!localPlayerCell.playerUid.empty() && uid == localPlayerCell.playerUid)
        return localPlayerCell;
    // dataSource is set whenever this line is reached: without a table the merged list holds at
    // most the local uid, which has already been returned.
    const auto found = dataSource->details.find(uid);
    return PlayerRow(index, uid, found == dataSource->details.end() ? nullptr : &found->second);
}

bool MobilePlayerLeaderboardDataProvider::ContainsUid(const std::string& uid) const {
    // Asks the downloaded table, not the merged list, so a local player who was only added by the
    // merge is not found.
    return dataSource && dataSource->details.contains(uid);
}

// --- The desktop board.

void SteamPlayerLeaderboardDataProvider::SetDataSource(std::shared_ptr<const Table> table) {
    SetDataSource(std::move(table), LeaderboardLocalPlayer::FromSavedRecord());
}

void SteamPlayerLeaderboardDataProvider::SetDataSource(std::shared_ptr<const Table> table,
                                                       LeaderboardLocalPlayer local) {
    dataSource = std::move(table);
    // A row without a value stands for the local player. None is present until the insert below,
    // which is why LocalPlace may dereference each row.
    std::vector<std::optional<PlayerLeaderboardEntry>> rows;
    const std::string& uid = local.Uid();
    if (dataSource)
        for (const auto& entry : dataSource->details)
            if (uid.empty() || entry.uid != uid)
                rows.emplace_back(entry);
    const int place = LocalPlace(local, static_cast<int>(rows.size()),
                                 [&](int at) -> const PlayerLeaderboardEntry* { return &*rows[at]; });
    if (!uid.empty())
        rows.insert(rows.begin() + place, std::nullopt);
    localPlayerCell = local.Cell(place);
    // Only ever shrinks: growing would add empty rows, and each of those would show as the local
    // player.
    if (rows.size() > MaxCount)
        rows.resize(MaxCount);
    mergedDetails = std::move(rows);
}

LeaderboardDataCell SteamPlayerLeaderboardDataProvider::operator[](int index) const {
    const auto& row = mergedDetails.at(index);
    // The empty row resolves to the live cell; at() throws for an index outside the merged rows.
    return row ? PlayerRow(index, row->uid, &*row) : localPlayerCell;
}

bool SteamPlayerLeaderboardDataProvider::ContainsUid(const std::string& uid) const {
    return dataSource && std::ranges::any_of(dataSource->details, [&](const auto& entry) { return entry.uid == uid; });
}

// --- The creators' board.

int CreatorLeaderboardDataProvider::TotalCount() const {
    if (!dataSource)
        return 0;
    // The announced total is held within the entries that really arrived: a total of 50 with 30
    // entries gives 30, and a negative one gives 0.
    return std::clamp(dataSource->total, 0, static_cast<int>(dataSource->details.size()));
}

LeaderboardDataCell CreatorLeaderboardDataProvider::operator[](int index) const {
    // Needs a table. TotalCount() is 0 without one, so a loop bounded by it never gets here.
    return CreatorRow(index, dataSource->details.at(index));
}

bool CreatorLeaderboardDataProvider::ContainsUid(const std::string& uid) const {
    return dataSource && std::ranges::any_of(dataSource->details, [&](const auto& entry) { return entry.uid == uid; });
}

LeaderboardDataCell CreatorLeaderboardDataProvider::GetLocalPlayerCell() const {
    const LeaderboardLocalPlayer local = localPlayer.value_or(LeaderboardLocalPlayer::FromSavedRecord());
    // On a match the rank and numbers are the table's, while name, comment, portrait and badge
    // come from the local profile, so a recent profile change shows at once.
    if (local.profile) {
        for (int index = 0; index < TotalCount(); ++index) {
            const auto& entry = dataSource->details[index];
            if (entry.uid != local.profile->uid)
                continue;
            LeaderboardDataCell cell = CreatorRow(index, entry);
            const auto& profile = *local.profile;
            return cell.WithPlayerInfo(profile.name.value_or(""), profile.comment.value_or(""),
                                       profile.portrait.value_or(""), profile.badge.value_or(""));
        }
    }
    // Not on the board: rank -1 marks a player without a place. The values are cleared because
    // Cell fills in playing statistics, which mean nothing among the creators' figures.
    LeaderboardDataCell cell = local.Cell(-1);
    cell.normalFieldLeftValue = cell.normalFieldRightValue = cell.highlightedFieldValue = std::nullopt;
    return cell;
}

// --- The factory.

namespace LeaderboardDataProviderFactory {

namespace {

// Made on first use, after the texts they start with.
MobilePlayerLeaderboardDataProvider& MobileProvider() {
    static MobilePlayerLeaderboardDataProvider provider;
    return provider;
}

SteamPlayerLeaderboardDataProvider& SteamProvider() {
    static SteamPlayerLeaderboardDataProvider provider;
    return provider;
}

CreatorLeaderboardDataProvider& CreatorProvider() {
    static CreatorLeaderboardDataProvider provider;
    return provider;
}

/// The table after a refresh, or null when none is to be had.
template <class TTable>
engine::Task<std::shared_ptr<const TTable>> RefreshedTable(std::string identifier) {
    // A missing container, provider or table agent ends in null just like a failed update, so
    // callers have one case to handle.
    auto* services = novel::ServiceContainer::Current();
    auto* resources = services ? services->TryGet<RemoteResourcesProvider>() : nullptr;
    auto* agent = resources ? resources->GetTableAgent<TTable>(identifier) : nullptr;
    if (!agent)
        co_return nullptr;
    if (!co_await agent->UpdateResource(false))
        co_return nullptr;
    co_return agent->ResourceHost().Content();
}

} // namespace

engine::Task<ILeaderboardDataProvider*> GetMobilePlayerLeaderboardDataProviderWithDataSource() {
    auto table = co_await RefreshedTable<MobilePlayerLeaderboard>("MobilePlayerLeaderboard");
    // On null the shared provider is left alone and keeps its earlier table. The pointer returned
    // otherwise refers to a static object that the caller must not delete.
    co_return table ? &GetMobilePlayerLeaderboardDataProvider(std::move(table)) : nullptr;
}

engine::Task<ILeaderboardDataProvider*> GetSteamPlayerLeaderboardDataProviderWithDataSource() {
    auto table = co_await RefreshedTable<SteamPlayerLeaderboard>("SteamPlayerLeaderboard");
    co_return table ? &GetSteamPlayerLeaderboardDataProvider(std::move(table)) : nullptr;
}

engine::Task<ILeaderboardDataProvider*> GetCreatorLeaderboardDataProviderWithDataSource() {
    auto table = co_await RefreshedTable<CreatorLeaderboard>("CreatorLeaderboard");
    co_return table ? &GetCreatorLeaderboardDataProvider(std::move(table)) : nullptr;
}

MobilePlayerLeaderboardDataProvider&
GetMobilePlayerLeaderboardDataProvider(std::shared_ptr<const MobilePlayerLeaderboard> table) {
    // Merges with the player's saved record at this moment; progress made later shows only after
    // another call.
    MobileProvider().SetDataSource(std::move(table));
    return MobileProvider();
}

SteamPlayerLeaderboardDataProvider&
GetSteamPlayerLeaderboardDataProvider(std::shared_ptr<const SteamPlayerLeaderboard> table) {
    SteamProvider().SetDataSource(std::move(table));
    return SteamProvider();
}

CreatorLeaderboardDataProvider& GetCreatorLeaderboardDataProvider(std::shared_ptr<const CreatorLeaderboard> table) {
    // Just stores the table, as there is nothing to merge: GetLocalPlayerCell looks the player up
    // when asked.
    CreatorProvider().SetDataSource(std::move(table));
    return CreatorProvider();
}

DefaultLeaderboardViewEventHandler& DefaultEventHandler() {
    // One handler serves the providers for the life of the program, so the reference from
    // GetEventHandler stays valid.
    static DefaultLeaderboardViewEventHandler handler;
    return handler;
}

} // namespace LeaderboardDataProviderFactory
