#pragma once

#include <memory>

class IObjectPool;
template <class T>
class UObjectPool;

/// The life of a pooled object: made once, handed out and taken back many times, disposed at the end. Pooled
/// objects are shared: a pool keeps the idle ones and the renter the one it uses. While an object is out it keeps the
/// pool that made it alive; an idle one does not, so pool and object never own each other.
class IReusable : public std::enable_shared_from_this<IReusable> {
public:
    virtual ~IReusable() = default;

    /// The pool that made the object, or none.
    std::shared_ptr<IObjectPool> Owner() const { return owner.lock(); }
    virtual void OnCreated() = 0;
    virtual void OnRequired() = 0;
    virtual void OnRelease() = 0;
    /// By default gives the object back to the pool that made it.
    virtual void OnDisposed();
    void Dispose() { OnDisposed(); }
    void SetOwningPool(const std::shared_ptr<IObjectPool>& pool) { owner = pool; }

private:
    template <class T>
    friend class UObjectPool;

    std::weak_ptr<IObjectPool> owner;
    std::shared_ptr<IObjectPool> ownerWhileOut;
};
