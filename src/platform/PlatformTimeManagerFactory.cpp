#include "platform/PlatformTimeManagerFactory.h"

#include "state/TmpData.h"

std::unique_ptr<PlatformTimeManager> PlatformTimeManagerFactory::CreateLocalOnly() {
    if (TmpData::Instance().debugMode)
        return CreateDebug();
    auto device = std::make_shared<LocalTimeProvider>();
    return std::make_unique<PlatformTimeManager>(device, device);
}

std::unique_ptr<PlatformTimeManager> PlatformTimeManagerFactory::CreateDebug() {
    const engine::DateTime now = Dates::UtcNow();
    return std::make_unique<PlatformTimeManager>(std::make_shared<DebugTimeProvider>(now),
                                                 std::make_shared<DebugTimeProvider>(now));
}

namespace {

PlatformTimeManagerFactory::NetworkProviderFactory& networkFactory() {
    static PlatformTimeManagerFactory::NetworkProviderFactory factory;
    return factory;
}

} // namespace

void PlatformTimeManagerFactory::UseNetworkProviders(NetworkProviderFactory factory) {
    networkFactory() = std::move(factory);
}

std::vector<std::shared_ptr<ITimeProvider>> PlatformTimeManagerFactory::CreateNetworkProviders(NetworkTimeStack stack) {
    if (!networkFactory())
        return {};
    return networkFactory()(stack);
}

std::unique_ptr<PlatformTimeManager> PlatformTimeManagerFactory::CreateWithNetworkStack(NetworkTimeStack stack) {
    if (TmpData::Instance().debugMode)
        return CreateDebug();
    return std::make_unique<PlatformTimeManager>(std::make_shared<NetworkTimeProvider>(CreateNetworkProviders(stack)),
                                                 std::make_shared<LocalTimeProvider>());
}
