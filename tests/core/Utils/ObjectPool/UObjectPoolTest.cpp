/*
 * Covers a pool of plain reusable objects: how many it makes, how an object finds its way back
 * through Dispose, and who keeps whom alive. A rented object holds its pool through its owner
 * link, while an idle one does not, so the two do not keep each other alive after the last return.
 * The string in Tracked records the callbacks in order, which lets one comparison check the whole
 * history.
 */
#include "core/Utils/ObjectPool/UObjectPool.h"

#include <gtest/gtest.h>

namespace {

struct Tracked : IReusable {
    std::string calls;
    void OnCreated() override { calls += "C"; }
    void OnRequired() override { calls += "R"; }
    void OnRelease() override { calls += "L"; }
};

// With OnDisposed emptied, Dispose no longer hands the object back, and the idle count stays 0.
struct KeepsItself : Tracked {
    void OnDisposed() override {}
};

TEST(UObjectPool, StaticRentsMakeANewObjectInANewPoolEachTime) {
    auto first = UObjectPool<Tracked>::RentShared();
    first->Dispose();
    auto second = UObjectPool<Tracked>::RentShared();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->calls, "CRL");
    EXPECT_EQ(second->calls, "CR");
    EXPECT_TRUE(UniversalObjectPoolManager::Pools().empty());
    // A weak pointer watches the pool without prolonging its life.
    std::weak_ptr<IObjectPool> pool = second->Owner();
    EXPECT_FALSE(pool.expired()) << "a rented object keeps its pool";
    second->Dispose();
    EXPECT_TRUE(pool.expired()) << "an idle object does not";
}

TEST(UObjectPool, MakesUpToMaxSizeAndReusesReturnedObjects) {
    auto pool = std::make_shared<UObjectPool<Tracked>>();
    std::vector<std::shared_ptr<Tracked>> rented;
    // None of the 512 is disposed, so the next rent finds nothing idle and no room to grow.
    for (int i = 0; i < 512; ++i)
        rented.push_back(pool->Rent());
    try {
        pool->Rent();
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "这里不应该有异常");
    }
    rented[7]->Dispose();
    const auto again = pool->Rent();
    EXPECT_EQ(again, rented[7]);
    EXPECT_EQ(again->calls, "CRLR") << "no second OnCreated";
}

TEST(UObjectPool, ForwardsForeignObjectsAndDropsOwnerlessOnes) {
    auto mine = std::make_shared<UObjectPool<Tracked>>();
    auto other = std::make_shared<UObjectPool<Tracked>>();
    const auto object = other->Rent();
    mine->ReturnObject(object);
    EXPECT_EQ(other->IdleCount(), 1u);
    EXPECT_EQ(mine->IdleCount(), 0u);
    // An object made outside a pool has no owner to forward to, so it is dropped instead of
    // adopted.
    mine->ReturnObject(std::make_shared<Tracked>());
    EXPECT_EQ(mine->IdleCount(), 0u);
}

TEST(UObjectPool, DisposingAKeptRecordReturnsNothingAndDisposingThePoolEnds) {
    auto pool = std::make_shared<UObjectPool<KeepsItself>>();
    pool->Rent()->Dispose();
    EXPECT_EQ(pool->IdleCount(), 0u);

    auto tracked = std::make_shared<UObjectPool<Tracked>>();
    tracked->BatchSize = 3;
    tracked->Rent()->Dispose();
    tracked->DisposeAllObjectsAndReset();
    EXPECT_EQ(tracked->IdleCount(), 0u);
    EXPECT_EQ(tracked->TotalObjectCount, 0);
}

} // namespace
