/*
 * Checks a component that hands out copies of a template game object and takes them back: it
 * creates them in batches, parks returned ones inactive under its holder and places rented ones at
 * the root of a scene. The template has to be set before MakeSureInitialize, because initialising
 * without one disables the pool. Parts of a copy that implement the pooled interface hear about
 * creation, renting and release, and the counters in Bubble record those calls.
 */
#include "core/Utils/ObjectPool/SceneObjectPool.h"

#include "engine/EngineTest.h"
#include "engine/assets/Reflection.h"

#include <algorithm>

namespace {

/// A pooled part that counts what its pool tells it.
struct Bubble : engine::Component, IPooledObject {
    int created = 0, required = 0, released = 0;
    void OnCreated() override { ++created; }
    void OnRequired() override { ++required; }
    void OnRelease() override { ++released; }
};

VRELLIN_COMPONENT(Bubble) {}

using SceneObjectPoolTest = EngineTest;

TEST_F(SceneObjectPoolTest, TellsEachCopysPartsOfItsLifeAndTakesItBackByAPart) {
    auto& holder = engine::GameObject::Create("Pool");
    auto& pool = holder.AddComponent<SceneObjectPool>();
    auto& bubble = engine::GameObject::Create("Bubble");
    bubble.AddComponent<Bubble>();
    pool.ObjectTemplate = &bubble;
    pool.MakeSureInitialize();
    auto* first = pool.RentObject<Bubble>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::tuple(first->created, first->required, first->released), std::tuple(1, 1, 0));
    // The copy is handed back through one of its parts rather than as a game object, so the pool
    // has to work out which copy the part belongs to.
    pool.ReturnObject(*static_cast<IPooledObject*>(first));
    EXPECT_EQ(first->released, 1);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->GetGameObject().Parent(), &holder);
    EXPECT_TRUE(pool.CanBeDisposed());
    // This part sits on no game object; the call passes the test by simply returning.
    IPooledObject loose;
    pool.ReturnObject(loose);
}

TEST_F(SceneObjectPoolTest, MakesCopiesInBatchesUpToItsMaximum) {
    auto& bubble = engine::GameObject::Create("Bubble");
    auto& holder = engine::GameObject::Create("Pool");
    auto& pool = holder.AddComponent<SceneObjectPool>();
    pool.ObjectTemplate = &bubble;
    pool.MakeSureInitialize();
    EXPECT_FALSE(bubble.ActiveSelf()) << "the template rests";
    auto& first = pool.RentObject();
    // One rent creates a whole batch, so the count is 20 with a single copy handed out.
    EXPECT_EQ(pool.ObjectCount(), 20);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.Parent(), nullptr);
    // With first already out, 99 more rents bring the total to 100, and the next one must throw.
    for (int i = 1; i < 100; ++i)
        pool.RentObject();
    try {
        pool.RentObject();
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Bubble对象池大小超出上限 100");
    }
    pool.ReturnObject(first);
    // The other copies are still rented, so the one just returned is the sole candidate.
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
    // A maximum below the current 100 is ignored, whereas the batch size of -3 above was raised to
    // 1.
    a.SetMaxSize(10);
    EXPECT_EQ(a.MaxSize(), 100);

    auto& other = engine::GameObject::Create("Other").AddComponent<SceneObjectPool>();
    other.ObjectTemplate = &engine::GameObject::Create("Card");
    other.MakeSureInitialize();
    a.ObjectTemplate = &engine::GameObject::Create("Chip");
    a.MakeSureInitialize();
    auto& card = other.RentObject();
    // The card was rented from other, so a passes it on, and other then has nothing left outside.
    a.ReturnObject(card);
    EXPECT_TRUE(other.CanBeDisposed());
    EXPECT_FALSE(card.ActiveSelf());

    auto& empty = engine::GameObject::Create("Empty").AddComponent<SceneObjectPool>();
    empty.MakeSureInitialize();
    EXPECT_FALSE(empty.Enabled()) << "a pool without a template disables itself";
}

TEST_F(SceneObjectPoolTest, RentsIntoTheSceneItIsGivenAndTakesCopiesBackHome) {
    auto& holder = engine::GameObject::Create("Pool");
    auto& pool = holder.AddComponent<SceneObjectPool>();
    pool.ObjectTemplate = &engine::GameObject::Create("Bubble");
    pool.MakeSureInitialize();
    auto& scenes = engine::SceneManager::Instance();
    engine::Scene other("Other");
    // A null scene stands for the holder's own; the cast gives the list a single element type.
    for (engine::Scene* target : {static_cast<engine::Scene*>(nullptr), &scenes.PersistentScene(), &other}) {
        auto& copy = pool.RentObject(target);
        const auto& expected = target ? *target : holder.GetScene();
        EXPECT_EQ(&copy.GetScene(), &expected) << expected.Name();
        EXPECT_EQ(copy.Parent(), nullptr);
        EXPECT_TRUE(copy.ActiveSelf());
        const auto roots = expected.Roots();
        EXPECT_NE(std::find(roots.begin(), roots.end(), &copy), roots.end()) << expected.Name();
    }
    EXPECT_EQ(other.Roots().size(), 1u) << "nothing but the copy is left in the scene";

    // The template was given no such component here, yet renting by its type works.
    auto* agent = pool.RentObject<TempPoolObjectAgent>(&scenes.PersistentScene());
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(&agent->GetGameObject().GetScene(), &scenes.PersistentScene());

    pool.ReleaseAllObjects();
    // The copy is pulled out of other even though it was not returned by hand.
    EXPECT_TRUE(other.Roots().empty());
    for (auto& copy : holder.Children()) {
        EXPECT_EQ(&copy->GetScene(), &holder.GetScene());
        EXPECT_FALSE(copy->ActiveSelf());
    }
}

} // namespace
