/*
 * Assembles the trusted clock from a trusted source and a local source, passed to
 * PlatformTimeManager in that order. The current channel selects a stack, the stack selects the
 * network sources, and those are wrapped into one trusted source beside the device clock. Debug
 * mode is checked at each call and replaces both sources, whichever stack was asked for.
 */
#include "platform/PlatformTimeManagerFactory.h"

#include "net/QKNetwork/NetworkTime/NetworkTimeProviders.h"
#include "platform/GlobalChannel.h"
#include "state/TmpData.h"

std::unique_ptr<PlatformTimeManager> PlatformTimeManagerFactory::CreateLocalOnly() {
    if (TmpData::Instance().debugMode)
        return CreateDebug();
    // One provider object fills both roles, so the two sources cannot disagree.
    auto device = std::make_shared<LocalTimeProvider>();
    return std::make_unique<PlatformTimeManager>(device, device);
}

std::unique_ptr<PlatformTimeManager> PlatformTimeManagerFactory::CreateDebug() {
    // The time is read once so that both debug clocks start at the same instant; they are separate
    // objects and can then be set apart.
    const engine::DateTime now = Dates::UtcNow();
    return std::make_unique<PlatformTimeManager>(std::make_shared<DebugTimeProvider>(now),
                                                 std::make_shared<DebugTimeProvider>(now));
}

std::vector<std::shared_ptr<ITimeProvider>> PlatformTimeManagerFactory::CreateNetworkProviders(NetworkTimeStack stack) {
    using namespace QKNetwork::NetworkTime;
    const bool global = stack == NetworkTimeStack::Global;
    // The order matters, since sources are asked from first to last; the stack's search page is
    // appended last as the final fallback.
    std::vector<std::shared_ptr<ITimeProvider>> sources{std::make_shared<NtpTimeProvider>(global),
                                                        std::make_shared<QKTimeProvider>()};
    if (global)
        sources.push_back(std::make_shared<GoogleTimeProvider>());
    else
        sources.push_back(std::make_shared<BaiduTimeProvider>());
    return sources;
}

std::unique_ptr<PlatformTimeManager> PlatformTimeManagerFactory::CreateWithNetworkStack(NetworkTimeStack stack) {
    if (TmpData::Instance().debugMode)
        return CreateDebug();
    return std::make_unique<PlatformTimeManager>(std::make_shared<NetworkTimeProvider>(CreateNetworkProviders(stack)),
                                                 std::make_shared<LocalTimeProvider>());
}

std::unique_ptr<PlatformTimeManager> PlatformTimeManagerFactory::CreateForCurrentPlatform() {
    return CreateWithNetworkStack(Utils::RijndaelEncryption::IsGlobalChannel() ? NetworkTimeStack::Global
                                                                               : NetworkTimeStack::China);
}
