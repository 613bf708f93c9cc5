/*
 * Hands out shared wait durations and starts routines tied to an owner. Durations are kept in a
 * map by whole milliseconds, so 0.1 seconds and 100 milliseconds share one entry. SC picks the
 * owner, falling back to the root set through SetRootBehaviour, and runOn passes that owner's
 * destroy token to the routine.
 */
#include "core/Extensions/RoutineExtension.h"

#include "engine/scene/Handle.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace RoutineExtension {

const std::chrono::milliseconds& GetPooledSecondsWait(float second) {
    const float milliseconds = second * 1000.0f;
    return GetPooledSecondsWait(static_cast<int>(std::nearbyint(milliseconds)));
}

const std::chrono::milliseconds& GetPooledSecondsWait(int millisecond) {
    static std::map<int, std::chrono::milliseconds> waits;
    // Map entries do not move when others are added, so references handed out earlier stay valid.
    return waits.try_emplace(millisecond, millisecond).first->second;
}

} // namespace RoutineExtension

namespace RoutineExtensions {

namespace {

engine::Handle<engine::Component>& rootBehaviour() {
    static engine::Handle<engine::Component> root;
    return root;
}

/// A free coroutine whose first parameter is an object belongs to that object.
engine::Task<> runOn(engine::Component& owner, Routine routine) {
    // The routine is a by-value parameter, so its captures live in this coroutine's frame while it
    // is awaited.
    co_await routine(owner.DestroyToken());
}

} // namespace

// Not a coroutine itself, so a missing owner throws at the call rather than when the task is
// awaited.
engine::Task<> SC(Routine routine, engine::Component* bh) {
    auto* owner = bh ? bh : rootBehaviour().Get();
    if (!owner)
        throw std::logic_error("a routine without an owner needs the root behaviour, and none is awake");
    return runOn(*owner, std::move(routine));
}

void SetRootBehaviour(engine::Component& root) {
    rootBehaviour() = engine::Handle<engine::Component>(&root);
}

} // namespace RoutineExtensions
