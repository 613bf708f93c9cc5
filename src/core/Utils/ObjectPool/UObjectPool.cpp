/*
 * Sends a disposed object back to its owning pool and holds the one map of pools, built on first
 * use.
 */
#include "core/Utils/ObjectPool/UObjectPool.h"

void IReusable::OnDisposed() {
    ObjectPoolExtension::ReturnToPool(*this);
}

void ObjectPoolExtension::ReturnToPool(IReusable& self) {
    if (const auto owner = self.Owner())
        owner->ReturnObject(self.shared_from_this());
}

UniversalObjectPoolManager::PoolMap& UniversalObjectPoolManager::ObjectPools() {
    static PoolMap pools;
    return pools;
}
