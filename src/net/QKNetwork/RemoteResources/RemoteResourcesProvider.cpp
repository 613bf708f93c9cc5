#include "net/QKNetwork/RemoteResources/RemoteResourcesProvider.h"

namespace QKNetwork::RemoteResources {

template <class TTable>
void RemoteResourcesProvider::registerTable(const char* hashPath, const char* folder, int timeoutSeconds) {
    RegisterRemoteResource<TableResourceHost<TTable>>(
        RemoteResourceAgentFactory::CosHashedJsonTableResourceAgent<TTable>(hashPath, folder, true, timeoutSeconds));
}

engine::Task<> RemoteResourcesProvider::InitializeService() {
    // Each table is registered under the name of its table type.
    registerTable<UgcStorySortRefTable>(CosUgcStorySortRefHashPath, CosUgcStorySortRefTableFolder, 10);
    registerTable<UgcStoryIndexTable>(CosUgcStoryIndexTableHashPath, CosUgcStoryIndexTableFolder, 10);
    // The boards are computed by the server and may take longer.
    registerTable<CreatorLeaderboard>(CosCreatorLeaderboardHashPath, CosCreatorLeaderboardFolder, 16);
    registerTable<MobilePlayerLeaderboard>(CosMobilePlayerLeaderboardPath, CosMobilePlayerLeaderboardFolder, 16);
    registerTable<SteamPlayerLeaderboard>(CosSteamPlayerLeaderboardPath, CosSteamPlayerLeaderboardFolder, 16);
    co_return;
}

} // namespace QKNetwork::RemoteResources
