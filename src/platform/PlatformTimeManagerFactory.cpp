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
