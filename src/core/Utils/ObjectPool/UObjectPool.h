#pragma once

#include "core/Utils/ObjectPool/Interfaces/IObjectPool.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <utility>

/// Keeps idle objects of one type and makes new ones a batch at a time, up to `MaxSize` between resets. Make it with
/// std::make_shared: objects refer to it through shared pointers.
template <class T>
class UObjectPool : public ITypedObjectPool<T>, public std::enable_shared_from_this<UObjectPool<T>> {
public:
    static constexpr int DefaultBatchSize = 1;

    int TotalObjectCount = 0;
    int BatchSize = DefaultBatchSize;
    int MaxSize = 512;

    /// Rents from the pool of T. The registry keeps no pool, so this always makes a new object in a new pool.
    static std::shared_ptr<T> RentShared();
    static void ReturnShared(const std::shared_ptr<IReusable>& reusable);
    static void DisposePool(bool forceDispose);

    bool CanBeDisposed() const override { return true; }
    void Initialize() override {
        availableObjects.clear();
        TotalObjectCount = 0;
    }
    void DisposeAllObjectsAndReset() override {
        // Disposing hands an object back to this pool by default; the batch taken out first keeps that from looping.
        const auto idle = std::exchange(availableObjects, {});
        for (const auto& object : idle)
            object->OnDisposed();
        Initialize();
    }
    std::shared_ptr<T> Rent() override {
        if (availableObjects.empty())
            TryPopulateObject();
        if (availableObjects.empty())
            throw std::runtime_error("这里不应该有异常");
        auto object = std::move(availableObjects.front());
        availableObjects.pop_front();
        object->ownerWhileOut = this->shared_from_this();
        object->OnRequired();
        return std::static_pointer_cast<T>(object);
    }
    void ReturnObject(const std::shared_ptr<IReusable>& poolObject) override {
        const auto keepAlive = this->shared_from_this();
        const auto owner = poolObject->Owner();
        if (owner.get() == static_cast<IObjectPool*>(this)) {
            poolObject->OnRelease();
            availableObjects.push_back(poolObject);
            poolObject->ownerWhileOut.reset();
        } else if (owner) {
            owner->ReturnObject(poolObject);
        }
    }
    void TryPopulateObject() {
        const int count = std::min(BatchSize, std::max(MaxSize - TotalObjectCount, 0));
        for (int i = 0; i < count; ++i) {
            auto object = std::make_shared<T>();
            object->SetOwningPool(this->shared_from_this());
            object->OnCreated();
            availableObjects.push_back(std::move(object));
            ++TotalObjectCount;
        }
    }
    std::size_t IdleCount() const { return availableObjects.size(); }

private:
    std::deque<std::shared_ptr<IReusable>> availableObjects;
};

/// The process-wide registry of pools by type. Nothing enters a pool into it: every look-up makes a fresh pool.
class UniversalObjectPoolManager {
public:
    using PoolMap = std::unordered_map<std::type_index, std::shared_ptr<IObjectPool>>;

    static const PoolMap& Pools() { return ObjectPools(); }

    template <class T>
    static std::shared_ptr<IObjectPool> GetOrCreatePool() {
        if (const auto found = ObjectPools().find(typeid(T)); found != ObjectPools().end())
            return found->second;
        auto pool = std::make_shared<UObjectPool<T>>();
        pool->Initialize();
        return pool;
    }

    template <class T>
    static void DisposePool(bool forceDispose) {
        const auto found = ObjectPools().find(typeid(T));
        if (found != ObjectPools().end() && (forceDispose || found->second->CanBeDisposed()))
            found->second->DisposeAllObjectsAndReset();
    }

private:
    static PoolMap& ObjectPools();
};

template <class T>
std::shared_ptr<T> UObjectPool<T>::RentShared() {
    return std::static_pointer_cast<T>(UniversalObjectPoolManager::GetOrCreatePool<T>()->RentObject());
}

template <class T>
void UObjectPool<T>::ReturnShared(const std::shared_ptr<IReusable>& reusable) {
    UniversalObjectPoolManager::GetOrCreatePool<T>()->ReturnObject(reusable);
}

template <class T>
void UObjectPool<T>::DisposePool(bool forceDispose) {
    UniversalObjectPoolManager::DisposePool<T>(forceDispose);
}
