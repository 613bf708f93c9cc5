#include "net/QKNetwork/RemoteResources/RemoteResourcesProvider.h"

namespace QKNetwork::RemoteResources {

template <class TTable>
void RemoteResourcesProvider::registerTable(const char* identifier, const char* hashPath, const char* folder,
                                            int timeoutSeconds) {
    RegisterRemoteResource<TableResourceHost<TTable>>(
        RemoteResourceAgentFactory::CosHashedJsonTableResourceAgent<TTable>(identifier, hashPath, folder, true,
                                                                            timeoutSeconds));
}

engine::Task<> RemoteResourcesProvider::InitializeService() {
    registerTable<UgcStorySortRefTable>("UgcStorySortRefTable", CosUgcStorySortRefHashPath,
                                        CosUgcStorySortRefTableFolder, 10);
    registerTable<UgcStoryIndexTable>("UgcStoryIndexTable", CosUgcStoryIndexTableHashPath, CosUgcStoryIndexTableFolder,
                                      10);
    // The boards are computed by the server and may take longer.
    registerTable<CreatorLeaderboard>("CreatorLeaderboard", CosCreatorLeaderboardHashPath, CosCreatorLeaderboardFolder,
                                      16);
    registerTable<MobilePlayerLeaderboard>("MobilePlayerLeaderboard", CosMobilePlayerLeaderboardPath,
                                           CosMobilePlayerLeaderboardFolder, 16);
    registerTable<SteamPlayerLeaderboard>("SteamPlayerLeaderboard", CosSteamPlayerLeaderboardPath,
                                          CosSteamPlayerLeaderboardFolder, 16);
    co_return;
}

} // namespace QKNetwork::RemoteResources
