#include "engine/scene/Object.h"

#include <algorithm>

namespace engine {

Object::~Object() {
    if (!destroyed)
        EndLife();
}

std::shared_ptr<Object> Object::Anchor() {
    return weak_from_this().lock();
}

CancellationToken Object::DestroyToken() {
    if (!destroySource) {
        destroySource = std::make_unique<CancellationTokenSource>();
        if (destroyed)
            destroySource->Cancel();
    }
    return destroySource->Token();
}

void Object::EndLife() {
    if (destroyed)
        return;
    destroyed = true;
    // A coroutine that unwinds may free its frame, and with it the last reference to this object.
    auto keep = weak_from_this().lock();
    // The newest first: a flow that awaits another of ours then unwinds through it, inner guards first.
    // Once destroyed, none of our coroutines can sleep again, so this ends.
    while (true) {
        auto sleeping = std::ranges::find_if(coroutines.rbegin(), coroutines.rend(),
                                             [](auto* promise) { return promise->pending != nullptr; });
        if (sleeping == coroutines.rend())
            break;
        (*sleeping)->pending->Cancel();
    }
    if (destroySource)
        destroySource->Cancel();
}

} // namespace engine
