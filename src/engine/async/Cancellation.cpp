/*
 * Keeps callbacks in a shared state, runs them when it is cancelled, and lets a registration take
 * its own callback out again by id.
 */
#include "engine/async/Cancellation.h"

#include <algorithm>

namespace engine {

namespace detail {

void CancellationState::Cancel() {
    if (cancelled)
        return;
    // Set before the callbacks run: a nested `Cancel` then returns at once, and a `Register` made
    // from a callback runs its own immediately.
    cancelled = true;
    // A callback may remove later ones, so each is looked up again before it runs.
    while (!callbacks.empty()) {
        auto run = std::move(callbacks.front().run);
        callbacks.erase(callbacks.begin());
        run();
    }
}

void CancellationState::Remove(std::uint64_t id) {
    std::erase_if(callbacks, [id](const Callback& callback) { return callback.id == id; });
}

} // namespace detail

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        state = std::move(other.state);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void CancellationRegistration::Reset() {
    // An id of 0 stands for no registration, and a state that is already gone has nothing to
    // remove.
    if (auto locked = state.lock(); locked && id != 0)
        locked->Remove(id);
    state.reset();
    id = 0;
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state)
        return {};
    if (state->cancelled) {
        callback();
        return {};
    }
    auto id = state->nextId++;
    state->callbacks.push_back({id, std::move(callback)});
    return CancellationRegistration(state, id);
}

CancellationTokenSource CancellationTokenSource::CreateLinked(std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource source;
    // The callback holds the new state weakly, so a long-lived token does not keep it alive. If a
    // token is already cancelled, `Register` runs the callback here and the source comes back
    // cancelled.
    for (const auto& token : tokens)
        source.links.push_back(token.Register([state = std::weak_ptr(source.state)] {
            if (auto locked = state.lock())
                locked->Cancel();
        }));
    return source;
}

} // namespace engine
