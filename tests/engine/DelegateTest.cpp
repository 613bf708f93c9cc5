/*
 * Checks which listeners a Delegate<int> calls, in what order, and when a listener stops being
 * called. Listeners write to a shared vector or counter, so a test can compare the whole history
 * of calls. The list of listeners changes between dispatches and also from inside one. A listener
 * leaves by Remove, by the end of its Subscription, or by the destruction of the object it belongs
 * to.
 */
#include "EngineTest.h"

#include "engine/Delegate.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using DelegateTest = EngineTest;

struct Listener {
    Listener(std::vector<std::string>* heard, std::string name, Delegate<int>* removeFrom = nullptr)
        : heard(heard), name(std::move(name)), removeFrom(removeFrom) {}

    std::vector<std::string>* heard;
    std::string name;
    Delegate<int>* removeFrom = nullptr;
    std::function<void()> during;

    void OnValue(int value) {
        heard->push_back(name + std::to_string(value));
        if (during)
            during();
    }
    void Once(int value) {
        heard->push_back(name + "once" + std::to_string(value));
        // Leaves the delegate while the delegate is still calling it. removeFrom is null by
        // default, so a listener added through Once needs it set.
        removeFrom->Remove(*this, &Listener::Once);
    }
};

TEST_F(DelegateTest, AListenerIsNamedByItsObjectAndMethodAndCanLeaveDuringItsOwnCall) {
    std::vector<std::string> heard;
    Delegate<int> changed;
    Listener a{&heard, "a", &changed}, b{&heard, "b", &changed};
    changed.Add(a, &Listener::OnValue);
    changed.Add(b, &Listener::OnValue);
    changed.Add(a, &Listener::Once);
    EXPECT_TRUE(changed.Contains(a, &Listener::Once));
    changed.Invoke(1);
    changed.Remove(b, &Listener::OnValue);
    changed.Invoke(2);
    // Invoke(1) reaches a, b and a's Once, which then leaves. With b removed, Invoke(2) reaches a
    // alone: removing Once left the OnValue of the same object in place.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "aonce1", "a2"}));
    EXPECT_EQ(changed.Count(), 1u);
}

TEST_F(DelegateTest, AListenerRemovedDuringADispatchIsNotCalledAndOneAddedWaits) {
    std::vector<std::string> heard;
    Delegate<int> changed;
    Listener first{&heard, "first"}, second{&heard, "second"}, late{&heard, "late"};
    // Runs while the delegate is calling its first listener, so second still has its turn to come
    // and late is new to the list.
    first.during = [&] {
        changed.Remove(second, &Listener::OnValue);
        changed.Add(late, &Listener::OnValue);
    };
    changed.Add(first, &Listener::OnValue);
    changed.Add(second, &Listener::OnValue);
    changed.Invoke(1);
    // Without this, the second dispatch would remove and add again.
    first.during = {};
    changed.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST_F(DelegateTest, AnUnnamedListenerLeavesWithItsSubscriptionAndFreeFunctionsByName) {
    static int total = 0;
    total = 0;
    Delegate<int> changed;
    // The plus turns the lambda into a plain function pointer, which Remove can later match. That
    // needs a lambda without captures, hence the static total.
    auto add = +[](int value) { total += value; };
    changed.Add(add);
    {
        auto subscription = changed.Listen([](int value) { total += 100 * value; });
        changed.Invoke(1);
    }
    changed.Invoke(2);
    changed.Remove(add);
    changed.Invoke(4);
    // The first call adds 1 and 100, the second adds 2 because the subscription ended with its
    // block, and the third adds nothing: 103.
    EXPECT_EQ(total, 103);
}

/// A component that listens, and whose object someone destroys mid-dispatch.
class Watcher : public Component {
public:
    int heard = 0;
    void OnValue(int) { ++heard; }
};

TEST_F(DelegateTest, AListenerOnAnObjectEndsWithItEvenWhenItIsDestroyedDuringADispatch) {
    Delegate<int> changed;
    auto& killer = GameObject::Create("Killer").AddComponent<Watcher>();
    auto& victim = GameObject::Create("Victim").AddComponent<Watcher>();
    Handle<Watcher> victimHandle = victim;
    // The killer is passed as owner, so this listener ends with it even though the subscription is
    // still alive at the last Invoke.
    auto subscription = changed.Listen(
        [&](int) {
            if (victimHandle)
                SceneManager::Instance().DestroyImmediately(victimHandle->GetGameObject());
        },
        &killer);
    changed.Add(victim, &Watcher::OnValue);
    changed.Invoke(1);
    EXPECT_FALSE(victimHandle);
    changed.Invoke(2);
    EXPECT_EQ(changed.Count(), 1u);

    Destroy(killer.GetGameObject());
    RunFrames();
    changed.Invoke(3);
    EXPECT_TRUE(changed.IsEmpty());
}

} // namespace
