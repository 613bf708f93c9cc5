/*
 * Hands out the frame clock, the device clock and the random source through one shared set of
 * pointers, each accessor falling back to a default built on its first call while its pointer is
 * null.
 */
#include "engine/Clock.h"

namespace engine {

namespace {

struct Installed {
    IFrameClock* frame = nullptr;
    IDeviceClock* device = nullptr;
    IRandom* random = nullptr;
};

Installed installed;

} // namespace

DateTime SystemDeviceClock::UtcNow() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime(DateTime::unixEpochTicks + std::chrono::duration_cast<Ticks>(since).count(), DateTimeKind::Utc);
}

int DefaultRandom::Range(int min, int max) {
    if (max <= min)
        return min;
    // The distribution includes both its ends, hence the `max - 1`: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(engine);
}

float DefaultRandom::Value() {
    // 24 random bits fill a float's mantissa exactly, so 1 is never reached.
    return static_cast<float>(engine() >> 40) * 0x1p-24f;
}

void Clocks::Install(IFrameClock& frame, IDeviceClock& device, IRandom& random) {
    // Only addresses are kept, so the three objects must outlive their use through `Clocks`.
    installed = {&frame, &device, &random};
}

void Clocks::Uninstall() {
    installed = {};
}

IFrameClock& Clocks::Frame() {
    static SteadyFrameClock steady;
    return installed.frame ? *installed.frame : steady;
}

IDeviceClock& Clocks::Device() {
    static SystemDeviceClock system;
    return installed.device ? *installed.device : system;
}

IRandom& Clocks::Random() {
    static DefaultRandom random;
    return installed.random ? *installed.random : random;
}

} // namespace engine
