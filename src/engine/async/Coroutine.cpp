/*
 * Carries a wait from `Suspend` to `Resume` or `Cancel`, with `pending` marking the wait a
 * coroutine sleeps in, and ties a member coroutine to its owning object.
 */
#include "engine/async/Coroutine.h"

#include "engine/Log.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace engine::detail {

bool Suspension::Suspend(std::coroutine_handle<> coroutine, PromiseBase& waiting) {
    handle = coroutine;
    promise = &waiting;
    if (waiting.OwnerGone() || token.IsCancellationRequested()) {
        cancelled = true;
        // False lets the coroutine go on without sleeping, and its wait can then throw through
        // `ThrowIfCancelled`.
        return false;
    }
    // `Hook` may throw, as it does for a second awaiter of one task, so `pending` is set only
    // after it.
    Hook();
    waiting.pending = this;
    if (token.CanBeCancelled())
        registration = token.Register([this] { Cancel(); });
    return true;
}

std::coroutine_handle<> Suspension::Release() {
    registration.Reset();
    promise->pending = nullptr;
    return handle;
}

void Suspension::Resume() {
    Release().resume();
}

void Suspension::Cancel() {
    if (!promise || promise->pending != this)
        return;
    Unhook();
    cancelled = true;
    Resume();
}

void PromiseBase::Adopt(Object& object) {
    owner = &object;
    ownerMemory = object.Anchor();
    object.coroutines.push_back(this);
}

PromiseBase::~PromiseBase() {
    // `ownerMemory` is let go only after this body, so it is still held while the owner's list is
    // edited.
    if (owner)
        std::erase(owner->coroutines, this);
}

bool PromiseBase::OwnerGone() const {
    return owner && owner->IsDestroyed();
}

void PromiseBase::ReportUnobserved() noexcept {
    if (!error || observed || IsCancellation(error))
        return;
    observed = true;
    try {
        Log::Error("A task failed and nobody awaited it: {}", Describe(error));
    } catch (...) {
    }
}

} // namespace engine::detail
