/*
 * Retries a listed resource until the catalogue delivers it, doubling the pause between attempts
 * up to a cap.
 */
#include "story/services/QKLabeledResourceProvider.h"

#include "core/Broadcaster.h"

#include "engine/async/Waits.h"

#include <chrono>

engine::Task<std::optional<std::string>> QKLabeledResourceProvider::Load(std::string path) {
    if (!catalogue.Exists(path))
        co_return std::nullopt;
    using namespace std::chrono_literals;
    std::chrono::milliseconds wait = 2500ms;
    bool failed = false;
    for (;;) {
        auto loaded = co_await catalogue.Load(path);
        // The flag is read after each attempt, so clearing it ends a running loop at its next
        // failure, without a broadcast.
        if (loaded || !retry) {
            if (loaded && failed)
                Broadcaster::Broadcast(EMessageChanel::Resource, EMessageType::Reloaded);
            co_return loaded;
        }
        failed = true;
        Broadcaster::Broadcast(EMessageChanel::Resource, EMessageType::LoadFailed);
        co_await engine::Delay(wait);
        // Gives 2500, then 5000; 5000 * 2 passes the 9999 test and the wait stays at 10000 ms.
        wait = wait * 2 >= 9999ms ? 10000ms : wait * 2;
    }
}
