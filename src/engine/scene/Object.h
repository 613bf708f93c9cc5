#pragma once

#include "engine/async/Coroutine.h"

#include <memory>
#include <vector>

namespace engine {

/// Base of everything with a life in the scene. Its member coroutines belong to it: when it is destroyed, their
/// pending waits throw `Cancelled`, and their frames keep its memory until they have unwound.
/// Objects are made with `std::make_shared` by their owners; handles and coroutines see them through that.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    /// A copy is a new object: it shares nothing of the original's life.
    Object(const Object&) : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    bool IsDestroyed() const { return destroyed; }
    /// Cancelled when this object is destroyed, for waits that cannot be member coroutines.
    CancellationToken DestroyToken();

protected:
    /// What a member coroutine keeps alive until it has unwound: this object, or what owns it.
    virtual std::shared_ptr<Object> Anchor();
    /// Marks the object destroyed, wakes each of its pending waits with `Cancelled` and cancels its token.
    void EndLife();

private:
    friend struct detail::PromiseBase;
    friend class GameObject;
    friend class SceneManager;

    std::vector<detail::PromiseBase*> coroutines;
    std::unique_ptr<CancellationTokenSource> destroySource;
    bool destroyed = false;
};

} // namespace engine
