#pragma once

#include "net/QKNetwork/RemoteResources/RemoteResourceAgent.h"

#include "novel/services/Service.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace QKNetwork::RemoteResources {

/// The agents of the five tables of the content storage, made at start-up from their stored copies; nothing is
/// downloaded until a page asks.
class RemoteResourcesProvider : public novel::IService {
public:
    static constexpr const char* CosUgcStorySortRefHashPath = "hash/UgcStorySortRefTable.hash";
    static constexpr const char* CosUgcStorySortRefTableFolder = "content/UgcStorySortRefTable/";
    static constexpr const char* CosUgcStoryIndexTableHashPath = "hash/UgcStoryIndexTable.hash";
    static constexpr const char* CosUgcStoryIndexTableFolder = "content/UgcStoryIndexTable/";
    static constexpr const char* CosCreatorLeaderboardHashPath = "hash/UgcCreatorLeaderboard_CN.hash";
    static constexpr const char* CosCreatorLeaderboardFolder = "content/UgcCreatorLeaderboard/";
    static constexpr const char* CosMobilePlayerLeaderboardPath = "hash/MobilePlayerLeaderboard_CN.hash";
    static constexpr const char* CosMobilePlayerLeaderboardFolder = "content/MobilePlayerLeaderboard/";
    static constexpr const char* CosSteamPlayerLeaderboardPath = "hash/SteamPlayerLeaderboard.hash";
    static constexpr const char* CosSteamPlayerLeaderboardFolder = "content/SteamPlayerLeaderboard/";

    engine::Task<> InitializeService() override;

    /// Throws std::logic_error for an identifier already registered.
    template <class THost>
    void RegisterRemoteResource(std::unique_ptr<IRemoteResourceAgent<THost>> agent) {
        const std::string identifier = agent->ResourceHost().Identifier;
        if (resourceAgents.contains(identifier))
            throw std::logic_error("the remote resource " + identifier + " is registered already");
        resourceAgents.emplace(identifier, Entry{typeid(THost), std::shared_ptr<void>(std::move(agent))});
    }

    /// Null when the identifier was registered with another host; throws std::out_of_range when never registered.
    template <class THost>
    IRemoteResourceAgent<THost>* GetResourceAgent(const std::string& identifier) const {
        const auto& entry = resourceAgents.at(identifier);
        return entry.host == typeid(THost) ? static_cast<IRemoteResourceAgent<THost>*>(entry.agent.get()) : nullptr;
    }

    /// The agent of a table, by the table's own name.
    template <class TTable>
    IRemoteResourceAgent<TableResourceHost<TTable>>* GetTableAgent(const std::string& identifier) const {
        return GetResourceAgent<TableResourceHost<TTable>>(identifier);
    }

private:
    struct Entry {
        std::type_index host;
        std::shared_ptr<void> agent;
    };
    template <class TTable>
    void registerTable(const char* hashPath, const char* folder, int timeoutSeconds);

    std::map<std::string, Entry> resourceAgents;
};

} // namespace QKNetwork::RemoteResources
