/*
 * Builds the network layer at engine start, takes it down again, and hands its caches to requests.
 * Start-up fills the container first, then readies the API client, then the configuration, and
 * last makes itself the target of the scene-change handler. The factory methods look up the
 * running service at each call and wrap the cache they find in an agent with the caller's options.
 * When no service runs, they use the container given to `UseFallback`, if there is one.
 * `sweeping`, `subscribed` and `fallback` are shared by the whole process and take no lock.
 */
#include "net/QKNetwork/QKNetworkService.h"

#include "net/QKNetwork/QKApiClient.h"

#include "core/EventBus/EventBus.h"
#include "core/Utils/Storage/Json.h"
#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/io/Settings.h"
#include "novel/services/ServiceContainer.h"

namespace QKNetwork {
namespace {

MiniIocContainer* fallback = nullptr;

/// The running service; the scene-change handler stays registered for the process and acts only while one runs,
/// since the bus may be gone before the services when the process ends.
QKNetworkService* sweeping = nullptr;
bool subscribed = false;

void OnSceneChangedStatic(SceneChangedEvent e) {
    if (sweeping)
        sweeping->OnSceneChangedListener(std::move(e));
}

// The fallback counts only when `Current` finds no service. A service that was found but has been
// destroyed answers null, and the agent then carries a null cache, which callers must check.
template <class T>
CacheServiceAgent AgentOf(std::optional<CacheOptions> options) {
    ICacheService* service = nullptr;
    if (auto* network = QKNetworkService::Current())
        service = network->GetService<T>();
    else if (fallback)
        service = fallback->GetService<T>();
    return {service, options};
}

} // namespace

QKNetworkService* QKNetworkService::Current() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<QKNetworkService>() : nullptr;
}

std::optional<QKNetworkConfigRuntime> QKNetworkService::LoadConfiguration() {
    const auto text = engine::Catalogue::Instance().ReadText("Config/QKNetworkConfig");
    if (!text) {
        engine::Log::Error("Failed to load QKNetworkConfigAsset from Config/QKNetworkConfig");
        return std::nullopt;
    }
    // The settings only override an asset that gave a usable item; they cannot make a
    // configuration by themselves.
    auto runtime = Utils::FromJson<QKNetworkConfigAsset>(*text).BuildRuntime();
    if (!runtime)
        return std::nullopt;
    const auto& settings = engine::Settings::Instance();
    if (auto root = settings.GetString("network.apiServerRootUrl")) {
        runtime->apiServerRootUrl = *root;
        // The root is joined as it stands, so it must be set without a trailing slash.
        runtime->apiServerBaseUrl = *root + "/api/v1/vrellin";
    }
    if (auto cos = settings.GetString("network.cosBaseUrl"))
        runtime->cosBaseUrl = *cos;
    return runtime;
}

engine::Task<> QKNetworkService::InitializeService() {
    serviceContainer = std::make_unique<MiniIocContainer>();
    serviceContainer->RegisterService<IPersistentCacheService>(std::make_shared<FileSystemCacheService>());
    serviceContainer->RegisterService<ILitePersistentCacheService>(std::make_shared<KeyValueCacheServiceLite>());
    serviceContainer->RegisterService<IMemoryCacheService>(std::make_shared<MemoryCacheService>());
    QKApiClient::Init();
    QKNetworkConfig::Init(LoadConfiguration());
    sweeping = this;
    // A restart of the service must not register a second handler, or one scene change would sweep
    // twice.
    if (!subscribed) {
        subscribed = true;
        EventBus::Global().Register(EventListener<SceneChangedEvent>(&OnSceneChangedStatic));
    }
    co_return;
}

void QKNetworkService::DestroyService() {
    serviceContainer.reset();
    // A newer service may have taken the place already, and destroying the older one must not stop
    // its sweeps.
    if (sweeping == this)
        sweeping = nullptr;
    QKApiClient::Dispose();
}

void QKNetworkService::OnSceneChangedListener(SceneChangedEvent) {
    if (auto* memory = GetService<IMemoryCacheService>())
        memory->SweepExpiredCache();
}

CacheServiceAgent CacheServiceAgentFactory::CreateMemoryCacheService(std::optional<CacheOptions> options) {
    return AgentOf<IMemoryCacheService>(options);
}
CacheServiceAgent CacheServiceAgentFactory::CreatePersistentCacheService(std::optional<CacheOptions> options) {
    return AgentOf<IPersistentCacheService>(options);
}
CacheServiceAgent CacheServiceAgentFactory::CreateLitePersistentCacheServiceL(std::optional<CacheOptions> options) {
    return AgentOf<ILitePersistentCacheService>(options);
}
void CacheServiceAgentFactory::UseFallback(MiniIocContainer* container) {
    fallback = container;
}

} // namespace QKNetwork
