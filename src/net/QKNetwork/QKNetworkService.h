#pragma once

#include "net/QKNetwork/CacheService/CacheService.h"
#include "net/QKNetwork/QKNetworkConfig.h"

#include "core/EventBus/Events/GameEvents.h"
#include "novel/services/Service.h"

#include <map>
#include <memory>
#include <optional>
#include <typeindex>

namespace QKNetwork {

/// The network layer's services by interface: one object a type, a new registration replacing the old.
class MiniIocContainer {
public:
    template <class T>
    void RegisterService(std::shared_ptr<T> instance) {
        container[typeid(T)] = std::move(instance);
    }
    /// Null when nothing is registered under T.
    template <class T>
    T* GetService() const {
        const auto found = container.find(typeid(T));
        return found == container.end() ? nullptr : static_cast<T*>(found->second.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> container;
};

/// Starts the network layer: the three caches, the API client, the configuration from the asset
/// "Config/QKNetworkConfig" (with the settings "network.apiServerRootUrl" and "network.cosBaseUrl" over it), and the
/// sweep of the memory cache on every scene change. Start-up completes even without a usable configuration.
class QKNetworkService : public novel::IService {
public:
    engine::Task<> InitializeService() override;
    void DestroyService() override;

    template <class T>
    T* GetService() const {
        return serviceContainer ? serviceContainer->GetService<T>() : nullptr;
    }

    /// The service of the running engine; null when none was started.
    static QKNetworkService* Current();
    /// The asset's configuration with the settings' addresses over the chosen item.
    static std::optional<QKNetworkConfigRuntime> LoadConfiguration();

    void OnSceneChangedListener(SceneChangedEvent e);

private:
    std::unique_ptr<MiniIocContainer> serviceContainer;
};

/// Hands a request agent a cache of the network service with the options it should use.
struct CacheServiceAgentFactory {
    static CacheServiceAgent CreateMemoryCacheService(std::optional<CacheOptions> options = {});
    static CacheServiceAgent CreatePersistentCacheService(std::optional<CacheOptions> options = {});
    static CacheServiceAgent CreateLitePersistentCacheServiceL(std::optional<CacheOptions> options = {});
    /// The caches to use when no network service runs, as in tests of single parts; null gives none.
    static void UseFallback(MiniIocContainer* container);
};

} // namespace QKNetwork
