#include "core/Utils/ObjectPool/SceneObjectPool.h"

#include "engine/EngineTest.h"

namespace {

using SceneObjectPoolTest = EngineTest;

TEST_F(SceneObjectPoolTest, MakesCopiesInBatchesUpToItsMaximum) {
    auto& bubble = engine::GameObject::Create("Bubble");
    auto& holder = engine::GameObject::Create("Pool");
    auto& pool = holder.AddComponent<SceneObjectPool>();
    pool.ObjectTemplate = &bubble;
    pool.MakeSureInitialize();
    EXPECT_FALSE(bubble.ActiveSelf()) << "the template rests";
    auto& first = pool.RentObject();
    EXPECT_EQ(pool.ObjectCount(), 20);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.Parent(), nullptr);
    for (int i = 1; i < 100; ++i)
        pool.RentObject();
    try {
        pool.RentObject();
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Bubble对象池大小超出上限 100");
    }
    pool.ReturnObject(first);
    EXPECT_EQ(&pool.RentObject(), &first);
    pool.ReleaseAllObjects();
    EXPECT_TRUE(pool.CanBeDisposed());
    EXPECT_EQ(first.Parent(), &holder);
}

TEST_F(SceneObjectPoolTest, SizesOnlyGrowAndForeignCopiesGoHome) {
    auto& holder = engine::GameObject::Create("Pools");
    auto& a = holder.AddComponent<SceneObjectPool>();
    a.SetBatchSize(-3);
    EXPECT_EQ(a.BatchSize(), 1);
    a.SetMaxSize(10);
    EXPECT_EQ(a.MaxSize(), 100);

    auto& other = engine::GameObject::Create("Other").AddComponent<SceneObjectPool>();
    other.ObjectTemplate = &engine::GameObject::Create("Card");
    other.MakeSureInitialize();
    a.ObjectTemplate = &engine::GameObject::Create("Chip");
    a.MakeSureInitialize();
    auto& card = other.RentObject();
    a.ReturnObject(card);
    EXPECT_TRUE(other.CanBeDisposed());
    EXPECT_FALSE(card.ActiveSelf());

    auto& empty = engine::GameObject::Create("Empty").AddComponent<SceneObjectPool>();
    empty.MakeSureInitialize();
    EXPECT_FALSE(empty.Enabled()) << "a pool without a template disables itself";
}

} // namespace
