#pragma once

#include "core/Utils/ObjectPool/Interfaces/IReusable.h"

#include <memory>

class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual bool CanBeDisposed() const = 0;
    virtual void Initialize() = 0;
    virtual void DisposeAllObjectsAndReset() = 0;
    virtual std::shared_ptr<IReusable> RentObject() = 0;
    /// Takes back an object this pool made; one made by another pool goes to that pool, one without a pool is dropped.
    virtual void ReturnObject(const std::shared_ptr<IReusable>& poolObject) = 0;
};

/// A pool of one type of object.
template <class T>
class ITypedObjectPool : public IObjectPool {
public:
    virtual std::shared_ptr<T> Rent() = 0;
    std::shared_ptr<IReusable> RentObject() override { return Rent(); }
};

namespace ObjectPoolExtension {

/// Gives `self` back to the pool that made it; nothing when it has none.
void ReturnToPool(IReusable& self);

} // namespace ObjectPoolExtension
