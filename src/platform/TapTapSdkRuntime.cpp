/*
 * Holds the platform and its started flag in one process-wide state and starts the platform on
 * demand. `Use` must come before `EnsureInitialized`, which builds the options from the settings,
 * hands them over and raises the flag last.
 */
#include "platform/TapTapSdkRuntime.h"

#include "engine/io/Settings.h"

#include <stdexcept>

namespace {

struct Runtime {
    std::shared_ptr<IPlatformSdk> sdk;
    bool initialized = false;
};

/// Never destroyed: services that are torn down at exit still release the platform through it.
Runtime& runtime() {
    // The language runs this initialiser once, on the first call, even when several threads reach
    // it together.
    static Runtime* state = new Runtime;
    return *state;
}

} // namespace

void TapTapSdkRuntime::Use(std::shared_ptr<IPlatformSdk> sdk) {
    // Replacing the whole state also clears the flag, so a newly set platform is started by the
    // next `EnsureInitialized` even if the former one had run.
    runtime() = Runtime{std::move(sdk), false};
}

bool TapTapSdkRuntime::HasSdk() {
    return runtime().sdk != nullptr;
}

IPlatformSdk& TapTapSdkRuntime::Sdk() {
    if (!runtime().sdk)
        throw std::logic_error("no platform is set");
    return *runtime().sdk;
}

bool TapTapSdkRuntime::Initialized() {
    return runtime().initialized;
}

PlatformSdkOptions TapTapSdkRuntime::BuildOptions() {
    const auto& settings = engine::Settings::Instance();
    PlatformSdkOptions options;
    options.clientId = settings.GetString("tapClientId", "mxlqarf84ud7w9pzte");
    options.clientToken = settings.GetString("tapClientToken", "");
    options.clientPublicKey = settings.GetString("tapClientPublicKey", "");
#ifndef NDEBUG
    options.debugLog = true;
#endif
    // The game's window is always wider than it is tall.
    options.landscape = true;
    return options;
}

void TapTapSdkRuntime::EnsureInitialized() {
    auto& state = runtime();
    if (state.initialized)
        return;
    Sdk().Initialize(BuildOptions());
    state.initialized = true;
}
