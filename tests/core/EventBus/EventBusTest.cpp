/*
 * Checks the event bus in its synchronous, sequential and concurrent forms, together with the ways
 * a registration ends. Listeners record what they receive, so a test raises an event and then
 * compares the records. Listeners are compared by value: one rebuilt from the same object and
 * method finds the registered one. The scene tests tie registrations to a game object, whose
 * disabling or destruction must end them before the listening object is gone. The last test reads
 * event data through an installed player source.
 */
#include "core/EventBus/EventBus.h"
#include "core/EventBus/Events/GameEvents.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"

namespace {

// The leading empty braces in Ping{{}, 1} initialise the IEvent base, and the 1 goes to n.
struct Ping : IEvent {
    int n = 0;
};

struct Pong : IEvent {};

struct Owner {
    std::vector<int> heard;
    EventBus* bus = nullptr;
    void OnPing(Ping e) { heard.push_back(e.n); }
    // Removes its own registration while Ping is being raised, using a listener built anew from
    // the same object and method.
    void LeaveDuringPing(Ping e) {
        heard.push_back(e.n);
        bus->Unregister<Ping>({*this, &Owner::LeaveDuringPing});
    }
    void OnPong(Pong) { heard.push_back(-1); }
};

TEST(EventBus, CallsListenersInOrderAndUnregistersByValue) {
    EventBus bus;
    bus.Raise(Ping{{}, 1});
    // Unregistering from a type that has no listeners does nothing, just as raising it does.
    bus.Unregister<Ping>(EventListener<Ping>([](Ping) {}));
    Owner a, b;
    bus.Register<Ping>({a, &Owner::OnPing});
    bus.Register<Ping>({b, &Owner::OnPing});
    bus.Register<Ping>({a, &Owner::OnPing});
    // A synchronous raise passes over an empty listener, while a concurrent one fails on it.
    bus.Register<Ping>(EventListener<Ping>());
    bus.Raise(Ping{{}, 2});
    // One call removes one registration. a was registered twice, so it hears 2 twice and 3 once.
    bus.Unregister<Ping>({a, &Owner::OnPing});
    bus.Raise(Ping{{}, 3});
    EXPECT_EQ(a.heard, (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(b.heard, (std::vector<int>{2, 3}));
}

TEST(EventBus, ChangingTheListenersOfTheRaisedTypeStopsTheRaise) {
    EventBus bus;
    Owner owner{{}, &bus}, other;
    bus.Register<Ping>({owner, &Owner::LeaveDuringPing});
    bus.Register<Ping>({other, &Owner::OnPing});
    // The unregistration itself takes effect, but the raise then ends with an error and does not
    // reach the next listener.
    EXPECT_THROW(bus.Raise(Ping{{}, 1}), std::logic_error);
    EXPECT_TRUE(other.heard.empty());

    EventBus last;
    Owner alone{{}, &last};
    last.Register<Ping>({alone, &Owner::LeaveDuringPing});
    EXPECT_THROW(last.Raise(Ping{{}, 1}), std::logic_error) << "also when it was the last listener";
    last.Raise(Ping{{}, 2});
    EXPECT_EQ(alone.heard, (std::vector<int>{1}));

    EventBus nested;
    Owner pong;
    // The listeners of Pong are separate from those being walked for Ping, so this registration
    // does not disturb the raise.
    nested.Register<Ping>(EventListener<Ping>([&](Ping) { nested.Register<Pong>({pong, &Owner::OnPong}); }));
    nested.Raise(Ping{});
    nested.Raise(Pong{});
    EXPECT_EQ(pong.heard, (std::vector<int>{-1})) << "another type may change during a raise";
}

TEST(EventBus, AFailingListenerStopsTheRaiseAndStaysRegistered) {
    EventBus bus;
    Owner after;
    int calls = 0;
    // The count reaches 2 only if the listener is still registered after its first exception.
    bus.Register<Ping>(EventListener<Ping>([&](Ping) {
        ++calls;
        throw std::runtime_error("listener");
    }));
    bus.Register<Ping>({after, &Owner::OnPing});
    EXPECT_THROW(bus.Raise(Ping{}), std::runtime_error);
    EXPECT_THROW(bus.Raise(Ping{}), std::runtime_error);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(after.heard.empty());
}

using EventBusAsyncTest = EngineTest;

TEST_F(EventBusAsyncTest, SequentialRaiseAwaitsEachListenerOfItsSnapshot) {
    EventBus bus;
    engine::CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_TRUE(bus.RaiseAsyncSequential(Ping{}, cancelled.Token()).IsDone()) << "no listener, no look at the token";

    std::vector<std::string> steps;
    // Holds the first listener suspended, so the test can look at the steps while the raise is
    // under way.
    engine::TaskCompletionSource<> gate;
    bus.Register<Ping>(AsyncEventListener<Ping>([&](Ping) -> engine::Task<> {
        steps.push_back("first");
        co_await gate;
        steps.push_back("first done");
    }));
    bus.Register<Ping>(AsyncEventListener<Ping>([&](Ping) -> engine::Task<> {
        steps.push_back("second");
        // A sequential raise walks the listeners it had at its start. Registering here is
        // therefore no error, unlike in Raise, and "late" does not run in this raise.
        bus.Register<Ping>(AsyncEventListener<Ping>([&](Ping) -> engine::Task<> {
            steps.push_back("late");
            co_return;
        }));
        co_return;
    }));
    auto raise = bus.RaiseAsyncSequential(Ping{});
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    // Setting the result resumes the first listener at once and the raise runs to its end within
    // this call, so no frame has to pass before the checks.
    gate.SetResult();
    EXPECT_TRUE(raise.IsDone());
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "first done", "second"}));

    auto stopped = bus.RaiseAsyncSequential(Ping{}, cancelled.Token());
    EXPECT_TRUE(stopped.IsCancelled());
    EXPECT_EQ(steps.size(), 3u) << "a cancelled raise calls nobody";
}

TEST_F(EventBusAsyncTest, ConcurrentRaiseStartsAllThenAwaitsThem) {
    EventBus bus;
    std::vector<std::string> steps;
    engine::TaskCompletionSource<> gate;
    bus.Register<Ping>(AsyncEventListener<Ping>([&](Ping) -> engine::Task<> {
        steps.push_back("first");
        co_await gate;
        steps.push_back("first done");
    }));
    bus.Register<Ping>(AsyncEventListener<Ping>([&](Ping e) -> engine::Task<> {
        steps.push_back("second " + std::to_string(e.n));
        co_return;
    }));
    auto raise = bus.RaiseAsyncConcurrent(Ping{{}, 5});
    // The second listener has run although the first still waits at the gate. A sequential raise
    // would show only "first" here.
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second 5"}));
    EXPECT_FALSE(raise.IsDone());
    gate.SetResult();
    EXPECT_TRUE(raise.IsDone());

    bus.Register<Ping>(AsyncEventListener<Ping>());
    engine::LogCapture quiet;
    EXPECT_TRUE(bus.RaiseAsyncConcurrent(Ping{}).IsFaulted()) << "an empty listener fails the raise";
}

TEST_F(EventBusAsyncTest, AHandleUnregistersWhenItsObjectIsDisabled) {
    static EventBus bus; // outlives the scene, as the global bus does
    Owner owner;
    auto& object = engine::GameObject::Create("Title");
    RunFrames();
    // The four ties below, for two event types and for both disabling and destruction, share one
    // binder component on the object.
    bus.Register<Ping>({owner, &Owner::OnPing}).UnregisterWhenObjectDisable(object);
    bus.Register<Ping>({owner, &Owner::OnPing}).UnregisterWhenObjectDisable(object);
    bus.Register<Pong>({owner, &Owner::OnPong}).UnregisterWhenObjectDisable(object);
    bus.Register<Ping>(EventListener<Ping>()).UnregisterWhenObjectDestroy(object);
    EXPECT_EQ(object.GetComponents<EventUnregisterBinder>().size(), 1u);

    auto& copy = object.Clone();
    EXPECT_EQ(copy.GetComponents<EventUnregisterBinder>().size(), 1u) << "a copy can be made";
    engine::Destroy(copy);
    RunFrames();
    // Both Ping registrations of the original must still answer, which gives two zeros.
    bus.Raise(Ping{{}, 0});
    EXPECT_EQ(owner.heard, (std::vector<int>{0, 0})) << "destroying the copy unregisters nothing";
    owner.heard.clear();

    // Disabling ends the registrations tied to it, and enabling the object again does not bring
    // them back.
    object.SetActive(false);
    object.SetActive(true);
    bus.Raise(Ping{{}, 1});
    bus.Raise(Pong{});
    EXPECT_TRUE(owner.heard.empty());

    bus.Register<Ping>({owner, &Owner::OnPing}).UnregisterWhenObjectDestroy(object);
    engine::Destroy(object);
    RunFrames();
    bus.Raise(Ping{{}, 2});
    EXPECT_TRUE(owner.heard.empty());
}

/// Listens while enabled, as the title's controller does.
struct EnabledListener : engine::Component {
    EventBus* bus = nullptr;
    std::vector<int> heard;
    // The bus must be set before the first enabling, because it is used here without a check.
    // Registering on each enabling pairs with the tie, which ends at each disabling.
    void OnEnable() override {
        bus->Register<Ping>({*this, &EnabledListener::OnPing}).UnregisterWhenObjectDisable(GetGameObject());
    }
    void OnPing(Ping e) { heard.push_back(e.n); }
};

TEST_F(EventBusAsyncTest, ATieMadeWhileEnablingEndsAtEachDisablingAndAtDestruction) {
    static EventBus bus;
    auto& object = engine::GameObject::Create("Title");
    // Inactive before the component is added, so that OnEnable does not run until the bus is set.
    object.SetActive(false);
    auto& listener = object.AddComponent<EnabledListener>();
    listener.bus = &bus;
    for (int round = 1; round <= 2; ++round) {
        object.SetActive(true);
        bus.Raise(Ping{{}, round});
        object.SetActive(false);
        // The negative value would appear in the record if the registration outlived the
        // disabling. A leftover one would also make round 2 arrive twice.
        bus.Raise(Ping{{}, -round});
    }
    EXPECT_EQ(listener.heard, (std::vector<int>{1, 2})) << "one registration per enabling, none left after it";

    object.SetActive(true);
    engine::Destroy(object);
    RunFrames();
    // A registration left behind would call the destroyed component here, which the address checker reports.
    bus.Raise(Ping{{}, 3});
}

TEST(UnregisterTask, IsClearedOnceBackInItsPool) {
    EventBus bus;
    Owner owner;
    bus.Register<Ping>({owner, &Owner::OnPing});
    // The task gets its own listener, equal by value to the registered one, and that is how it
    // finds what to remove.
    auto task = UnregisterTask<Ping>::CreateDefault(bus, EventListener<Ping>({owner, &Owner::OnPing}));
    task->ExecuteThenRelease();
    EXPECT_TRUE(static_cast<UnregisterTask<Ping>&>(*task).IsCleared());
    bus.Raise(Ping{});
    EXPECT_TRUE(owner.heard.empty());
}

struct Profile : IPlayerInfoSource {
    std::string name = "old";
    std::string PlayerUid() const override { return "u1"; }
    std::string PlayerName() const override { return name; }
    std::string PlayerComment() const override { return ""; }
    std::string PlayerMark() const override { return ""; }
    std::string PlayerPortrait() const override { return "3"; }
};

TEST(GameEvents, ReadTheProfileWhenTheyAreRead) {
    Profile profile;
    IPlayerInfoSource::Install(&profile);
    std::string seen;
    EventBus bus;
    bus.Register<ConfirmUpdatePlayerInfoEvent>(
        EventListener<ConfirmUpdatePlayerInfoEvent>([&](ConfirmUpdatePlayerInfoEvent e) { seen = e.PlayerName(); }));
    profile.name = "new";
    // The event is given no name, only a flag, so "new" can come only from the installed source
    // when the listener asks for it.
    bus.Raise(ConfirmUpdatePlayerInfoEvent(true));
    EXPECT_EQ(seen, "new");
    // The source is installed by pointer and profile is a local, so it is taken out before the
    // test ends. Reading a player's data without a source throws.
    IPlayerInfoSource::Install(nullptr);
    EXPECT_THROW(PlayerLikeUgcStory("s").PlayerUid(), std::logic_error);
}

} // namespace
