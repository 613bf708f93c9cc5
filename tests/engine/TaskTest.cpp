/*
 * Runs coroutine flows on a scheduler that is stepped by hand with RunFrames, and checks when they
 * wake, fail, get cancelled and are freed. A flow runs as soon as it is called, up to its first
 * wait that is still pending; after that a frame, a completion source or a worker's result carries
 * it on. Flows report through pointers to locals of the test, often a list of steps compared at
 * the end. Flows that are member functions of a component are also tied to its life: destroying
 * the object cancels them, and a flow's frame keeps the component in memory until it is released.
 */
#include "EngineTest.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;

namespace {

using TaskTest = EngineTest;
using Steps = std::vector<std::string>;

/// Notes in `steps` that the scope it guards has unwound.
struct Guard {
    Steps& steps;
    // Runs on a normal end, an exception and a cancellation alike, so "unwound" without a "woke"
    // before it means that the wait was cut short.
    ~Guard() { steps.push_back("unwound"); }
};

Task<int> Answer() {
    co_return 42;
}

Task<> Record(Steps* steps, std::function<Task<>()> wait) {
    // The guard lives in the coroutine's frame, so after a normal wait its note follows "woke".
    Guard guard{*steps};
    co_await wait();
    steps->push_back("woke");
}

TEST_F(TaskTest, AwaitingAFinishedTaskDoesNotYieldButAZeroDelayYieldsOneFrame) {
    Steps steps;
    // The lambda captures nothing and takes a pointer instead. Parameters are copied into the
    // coroutine's frame, while captures stay in the lambda object, a temporary that is gone by the
    // time the flow resumes. The other flows written as lambdas here do the same.
    auto flow = [](Steps* steps) -> Task<> {
        steps->push_back(std::to_string(co_await Answer()));
        co_await Delay(0s);
        steps->push_back("after delay");
    }(&steps);
    // No frame has run yet: the flow got through the finished Answer() within its own call and
    // stopped at the zero delay.
    EXPECT_EQ(steps, Steps{"42"});
    RunFrames();
    EXPECT_TRUE(flow.IsDone());
    EXPECT_EQ(steps.back(), "after delay");
}

TEST_F(TaskTest, GameDelaysFollowTheTimeScaleAndRealtimeDelaysDoNot) {
    struct Case {
        float scale;
        bool realtime;
        int frames;
    };
    // A game second at scale 0.5 takes two real ones, so 120 frames of 1/60 s, and at scale 2 only
    // 30. Scale 0 appears only with a realtime delay, because game time stands still there.
    for (auto [scale, realtime, frames] :
         {Case{1, false, 60}, Case{0.5f, false, 120}, Case{0.5f, true, 60}, Case{0, true, 60}, Case{2, false, 30}}) {
        Scheduler::Instance().Reset();
        Time::SetScale(scale);
        auto delay = [](bool realtime) -> Task<> {
            if (realtime)
                co_await DelayRealtime(1s);
            else
                co_await Delay(1s);
        }(realtime);
        // One frame of slack for the rounding of 1/60 s.
        RunFrames(frames - 1);
        // For 60 frames the delay must still be pending after 59 and done after 61.
        EXPECT_FALSE(delay.IsDone()) << scale << (realtime ? " real" : " game");
        RunFrames(2);
        EXPECT_TRUE(delay.IsDone()) << scale << (realtime ? " real" : " game");
    }
}

TEST_F(TaskTest, PhasesRunInOrderAndAWaitForALaterPhaseWakesInTheSameFrame) {
    Steps steps;
    auto flow = [](Steps* steps) -> Task<> {
        co_await NextFrame();
        steps->push_back(fmt::format("update {}", Time::Frame()));
        // The end of the frame comes after the update, so this wakes in frame 1 still. The late
        // update of frame 1 is over by then, so the wait below lasts until frame 2.
        co_await Yield(Phase::EndOfFrame);
        steps->push_back(fmt::format("end {}", Time::Frame()));
        co_await Yield(Phase::LateUpdate);
        steps->push_back(fmt::format("late {}", Time::Frame()));
    }(&steps);
    RunFrames(3);
    EXPECT_EQ(steps, (Steps{"update 1", "end 1", "late 2"}));
}

TEST_F(TaskTest, WaitUntilDoesNotYieldWhenItHoldsAndElseWakesInTheFirstFrameItDoes) {
    int counter = 0;
    auto immediate = [](int* counter) -> Task<> { co_await WaitUntil([counter] { return *counter == 0; }); }(&counter);
    EXPECT_TRUE(immediate.IsDone());
    auto later = [](int* counter) -> Task<> { co_await WaitUntil([counter] { return *counter == 3; }); }(&counter);
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_FALSE(later.IsDone()) << frame;
        // The counter changes before the frame runs, so the third frame is the first whose check
        // finds it at 3. The expectation above sees the state that the frame before left.
        counter = frame;
        RunFrames();
    }
    EXPECT_TRUE(later.IsDone());
}

TEST_F(TaskTest, WhenAnyTellsTheWinnerAndWhenAllWaitsForEveryTask) {
    TaskCompletionSource<> first, second;
    auto any = WhenAny(second.Wait(), Delay(1s), first.Wait());
    // Each Wait() makes a task of its own, so one source can feed both combinations.
    auto all = WhenAll(first.Wait(), second.Wait());
    first.SetResult();
    ASSERT_TRUE(any.IsDone());
    // The wrapper takes the task by value, which moves it into the wrapper's frame. It ends within
    // its call because `any` has already ended; the index is left to the race below.
    EXPECT_EQ([](Task<std::size_t> task) -> Task<std::size_t> { co_return co_await task; }(std::move(any)).IsDone(),
              true);
    EXPECT_FALSE(all.IsDone());
    second.SetResult();
    EXPECT_TRUE(all.IsDone());

    std::vector<Task<int>> racers;
    TaskCompletionSource<int> slow, fast;
    racers.push_back(slow.Wait());
    racers.push_back(fast.Wait());
    std::optional<std::pair<std::size_t, int>> result;
    auto race = [](std::vector<Task<int>> racers, auto* result) -> Task<> {
        *result = co_await WhenAny(std::move(racers));
    }(std::move(racers), &result);
    // `fast` is the second racer, hence index 1 with its result 7. The result that `slow` gives
    // afterwards must not replace it.
    fast.SetResult(7);
    slow.SetResult(1);
    EXPECT_EQ(result, (std::pair<std::size_t, int>{1, 7}));
}

TEST_F(TaskTest, WhenAnyAnswersTheIndexOfTheFirstToEnd) {
    TaskCompletionSource<> a, b, c;
    std::optional<std::size_t> winner;
    auto flow = [](Task<std::size_t> any, std::optional<std::size_t>* winner) -> Task<> {
        *winner = co_await any;
    }(WhenAny(a.Wait(), b.Wait(), c.Wait()), &winner);
    // `c` was passed third, so the winner is index 2; `a` ends later and changes nothing.
    c.SetResult();
    a.SetResult();
    EXPECT_EQ(winner, 2u);
}

TEST_F(TaskTest, WhenAllRethrowsTheFirstErrorOnlyOnceEveryTaskHasEnded) {
    TaskCompletionSource<> failing, slow;
    bool caught = false;
    auto flow = [](Task<> all, bool* caught) -> Task<> {
        try {
            co_await all;
        } catch (const std::runtime_error& error) {
            *caught = std::string(error.what()) == "broken";
        }
    }(WhenAll(failing.Wait(), slow.Wait()), &caught);
    // The error is held back while `slow` is pending, so the flow is not done yet. It surfaces at
    // `co_await all`, inside the try block, once `slow` ends.
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_FALSE(flow.IsDone());
    slow.SetResult();
    EXPECT_TRUE(caught);
}

TEST_F(TaskTest, ACompletionSourceWakesEveryWaiterOnceWithItsResult) {
    TaskCompletionSource<std::string> answer;
    std::vector<std::string> heard;
    // The source is taken by value: copies share one state, so setting `answer` in the test
    // reaches the copy in each flow.
    auto listen = [](TaskCompletionSource<std::string> answer, std::vector<std::string>* heard) -> Task<> {
        heard->push_back(co_await answer);
    };
    auto one = listen(answer, &heard);
    auto two = listen(answer, &heard);
    EXPECT_TRUE(answer.TrySetResult("Yes"));
    // Only the first result counts. A second try answers false, while SetResult treats it as an
    // error and throws.
    EXPECT_FALSE(answer.TrySetResult("No"));
    EXPECT_THROW(answer.SetResult("No"), std::logic_error);
    EXPECT_EQ(heard, (std::vector<std::string>{"Yes", "Yes"}));
    // Awaiting a finished source gives the same result at once.
    auto three = listen(answer, &heard);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(TaskTest, AWaiterMayDropTheSourceThatWokeIt) {
    // A dialog's flow lets go of the dialog, and with it the last copy of its answer, as soon as it hears it.
    auto answer = std::make_unique<TaskCompletionSource<int>>();
    int heard = 0;
    auto listen = [](std::unique_ptr<TaskCompletionSource<int>>* owner, int* heard) -> Task<> {
        *heard = co_await **owner;
        owner->reset();
    };
    auto waiting = listen(&answer, &heard);
    // TrySetResult resumes the waiter before it returns, and the waiter destroys the very source
    // the call was made on. The call must therefore touch no member of the source after waking its
    // waiters. `answer` is null from here on.
    EXPECT_TRUE(answer->TrySetResult(5));
    EXPECT_EQ(heard, 5);
    EXPECT_TRUE(waiting.IsDone());
}

TEST_F(TaskTest, ATokenCancelsItsWaitsButLettingTheSourceGoDoesNot) {
    Steps cancelled, kept;
    CancellationToken keptToken;
    Task<> cancelledFlow, keptFlow;
    {
        // Both sources end with this block, but only the first was cancelled. The token of
        // `dropped` lives on in `keptToken` and must stay usable without its source.
        CancellationTokenSource source;
        // The outer lambda keeps the token until Record calls it; the inner one gets it as a
        // parameter, so that it is in the frame of the flow that waits.
        cancelledFlow = Record(&cancelled, [token = source.Token()] {
            return [](CancellationToken token) -> Task<> { co_await Delay(10s, token); }(token);
        });
        source.Cancel();
        CancellationTokenSource dropped;
        keptToken = dropped.Token();
    }
    keptFlow = Record(&kept, [token = keptToken] {
        return [](CancellationToken token) -> Task<> { co_await Delay(0.5s, token); }(token);
    });
    EXPECT_TRUE(cancelledFlow.IsCancelled());
    EXPECT_EQ(cancelled, Steps{"unwound"});
    // Half a second is 30 frames; 40 leave room for rounding.
    RunFrames(40);
    EXPECT_FALSE(keptToken.IsCancellationRequested());
    EXPECT_EQ(kept, (Steps{"woke", "unwound"}));
}

TEST_F(TaskTest, AForgottenTaskLogsItsErrorButNotItsCancellation) {
    LogCapture log;
    TaskCompletionSource<> failing, cancelled;
    // Forget gives up the task, so nobody is left to receive what the flow throws after its source
    // ends. The log is the only place where the error can show.
    [](TaskCompletionSource<> source) -> Task<> {
        co_await source;
        throw std::runtime_error("the dialog broke");
    }(failing)
                                             .Forget();
    [](TaskCompletionSource<> source) -> Task<> { co_await source; }(cancelled).Forget();
    failing.SetResult();
    cancelled.TrySetCanceled();
    // Exactly one error: the flow that threw is logged, the cancelled one is not.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the dialog broke"));
}

/// A behaviour whose flow sleeps in one kind of wait.
class Sleeper : public Component {
public:
    explicit Sleeper(std::function<Task<>()> wait) : wait(std::move(wait)) {}

    // As a member function the flow belongs to its component, and destroying the game object
    // cancels it in whatever wait it was given.
    Task<> Sleep(Steps* steps) {
        Guard guard{*steps};
        steps->push_back("asleep");
        co_await wait();
        steps->push_back("woke");
    }

    TaskCompletionSource<> never;
    std::function<Task<>()> wait;
};

TEST_F(TaskTest, DestroyingTheOwnerEndsAPendingWaitWithCancelledAndUnwindsItsGuards) {
    TaskCompletionSource<> shared;
    // Each entry makes a fresh wait when Sleep calls it. None can end within the few frames run
    // here, as the shared source is set only after the loop, so cancellation is the only way out.
    std::vector<std::pair<const char*, std::function<Task<>()>>> waits = {
        {"delay", [] { return [](int) -> Task<> { co_await Delay(10s); }(0); }},
        {"realtime delay", [] { return [](int) -> Task<> { co_await DelayRealtime(10s); }(0); }},
        {"frames", [] { return DelayFrames(5); }},
        {"wait until", [] { return [](int) -> Task<> { co_await WaitUntil([] { return false; }); }(0); }},
        {"completion source", [shared] { return shared.Wait(); }},
        {"when all", [shared] { return WhenAll(shared.Wait(), Delay(10s)); }},
    };
    for (auto& [name, wait] : waits) {
        LogCapture log;
        Steps steps;
        auto& object = GameObject::Create("Sleeper");
        auto& sleeper = object.AddComponent<Sleeper>(wait);
        Handle<Sleeper> handle = sleeper;
        auto flow = sleeper.Sleep(&steps);
        RunFrames();
        // Destroy only marks the object; the handle stays valid until the next frame has run, and
        // that frame also cancels the flow.
        Destroy(object);
        EXPECT_TRUE(handle) << name << ": destruction waits for the end of the frame";
        RunFrames();
        EXPECT_FALSE(handle) << name;
        EXPECT_EQ(steps, (Steps{"asleep", "unwound"})) << name;
        EXPECT_TRUE(flow.IsCancelled()) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << name;
    }
    // All waiters on this source were cancelled and their frames may be gone. One that was still
    // registered would be resumed here, after its end.
    shared.SetResult();
}

TEST_F(TaskTest, AFlowOfADestroyedObjectThatIsNotAwaitedFreesItselfAndTheObject) {
    Steps steps;
    auto& object = GameObject::Create("Sleeper");
    auto& sleeper = object.AddComponent<Sleeper>([] { return [](int) -> Task<> { co_await Delay(1s); }(0); });
    // A weak pointer tells when the memory is released, which is a stricter test than a handle,
    // since that turns false as soon as the object is destroyed.
    std::weak_ptr<Object> memory = sleeper.weak_from_this();
    // No task is held here, so only the coroutine itself can free its frame, and with it the last
    // hold on the component.
    sleeper.Sleep(&steps).Forget();
    Destroy(object);
    RunFrames();
    EXPECT_EQ(steps, (Steps{"asleep", "unwound"}));
    EXPECT_TRUE(memory.expired());
}

TEST_F(TaskTest, TheOwnerOutlivesItsDestructionUntilItsFlowsHaveUnwound) {
    struct Toucher : Component {
        int touched = 0;
        Task<> Touch() {
            struct Touch {
                Toucher& self;
                // Writes to the component from the flow's unwinding, so the component must still
                // be in memory at that moment.
                ~Touch() { ++self.touched; }
            } touch{*this};
            co_await Delay(5s);
        }
    };
    auto& object = GameObject::Create("Toucher");
    auto& toucher = object.AddComponent<Toucher>();
    std::weak_ptr<Object> memory = toucher.weak_from_this();
    auto flow = toucher.Touch();
    Destroy(object);
    RunFrames();
    // The guard touched the component after its object left the scene: ASan would have caught a freed one.
    EXPECT_FALSE(memory.expired());
    // The ended flow's frame still held the component. Dropping the task frees the frame, and the
    // component goes with it.
    flow = {};
    EXPECT_TRUE(memory.expired());
}

TEST_F(TaskTest, AFlowThatAwaitsAfterItsOwnerIsDestroyedIsCancelledAtOnce) {
    struct Stubborn : Component {
        Task<> Run(Steps* steps) {
            try {
                co_await Delay(5s);
            } catch (const Cancelled&) {
                // Swallowing the cancellation does not revive the flow: its owner is gone, so the
                // next wait throws again instead of suspending, and "never" is not reached.
                steps->push_back("cancelled");
            }
            co_await NextFrame();
            steps->push_back("never");
        }
    };
    Steps steps;
    auto& object = GameObject::Create("Stubborn");
    auto flow = object.AddComponent<Stubborn>().Run(&steps);
    Destroy(object);
    RunFrames();
    EXPECT_EQ(steps, Steps{"cancelled"});
    EXPECT_TRUE(flow.IsCancelled());
}

/// Two flows of one object, the outer awaiting the inner, each holding a guard that names its object.
class Nested : public Component {
public:
    Steps* steps = nullptr;

    Task<> Outer() {
        Named guard{*this, "outer"};
        co_await Inner();
    }
    Task<> Inner() {
        Named guard{*this, "inner"};
        co_await Delay(10s);
    }
    Task<> DestroySelf() {
        Named guard{*this, "self"};
        // The flow destroys its object while it is itself running, not suspended at a wait, so it
        // goes on to the next co_await and is cancelled there.
        SceneManager::Instance().DestroyImmediately(GetGameObject());
        co_await NextFrame();
    }

private:
    struct Named {
        Nested& self;
        const char* what;
        // Asks for the object's name during unwinding, so the component must still reach its game
        // object then, not just be in memory.
        ~Named() { self.steps->push_back(std::string(what) + " on " + self.GetGameObject().Name()); }
    };
};

TEST_F(TaskTest, GuardsUnwindInnermostFirstAndStillReachTheirObject) {
    Steps steps;
    auto& nested = GameObject::Create("Box").AddComponent<Nested>();
    nested.steps = &steps;
    auto outer = nested.Outer();
    Destroy(nested.GetGameObject());
    RunFrames();
    // The cancellation arises in Inner's delay and passes out through Outer's co_await, so the
    // inner guard goes first.
    EXPECT_EQ(steps, (Steps{"inner on Box", "outer on Box"}));

    steps.clear();
    auto& doomed = GameObject::Create("Doomed").AddComponent<Nested>();
    doomed.steps = &steps;
    auto self = doomed.DestroySelf();
    // No frame has run: the flow was cancelled within its own call.
    EXPECT_TRUE(self.IsCancelled());
    EXPECT_EQ(steps, Steps{"self on Doomed"});
}

TEST_F(TaskTest, WorkRunsOnAWorkerAndTheFlowResumesOnTheMainLoop) {
    auto main = std::this_thread::get_id();
    std::optional<bool> onWorker, resumedOnMain;
    std::string error;
    auto flow = [](std::thread::id main, auto* onWorker, auto* resumedOnMain, std::string* error) -> Task<> {
        *onWorker = co_await RunOnWorker([main] { return std::this_thread::get_id() != main; });
        *resumedOnMain = std::this_thread::get_id() == main;
        try {
            // The exception is thrown on the worker, carried over, and rethrown at this co_await
            // on the main thread.
            co_await RunOnWorker([] { throw std::runtime_error("bad picture"); });
        } catch (const std::runtime_error& failure) {
            *error = failure.what();
        }
    }(main, &onWorker, &resumedOnMain, &error);
    // The flow resumes only while frames run, so the loop alternates short sleeps with frames. The
    // limit of 500 turns a hang into a failed expectation.
    for (int frame = 0; frame < 500 && !flow.IsDone(); ++frame) {
        std::this_thread::sleep_for(1ms);
        RunFrames();
    }
    EXPECT_EQ(onWorker, true);
    EXPECT_EQ(resumedOnMain, true);
    EXPECT_EQ(error, "bad picture");
}

TEST_F(TaskTest, AFlowDestroyedWhileItsWorkRunsEndsAndTheResultIsDropped) {
    struct Loader : Component {
        Task<int> Load(std::atomic<bool>* release) {
            co_return co_await RunOnWorker([release] {
                // Keeps the worker busy until the test lets it go, so the flow is sure to be
                // destroyed while its work is running.
                while (!*release)
                    std::this_thread::sleep_for(1ms);
                return 7;
            });
        }
    };
    std::atomic<bool> release = false;
    auto& object = GameObject::Create("Loader");
    auto flow = object.AddComponent<Loader>().Load(&release);
    Destroy(object);
    RunFrames();
    EXPECT_TRUE(flow.IsCancelled());
    // The worker reads `release` through a pointer to this local, so it has to be let go before
    // the test returns. The sleep and the two frames then give the late result time to arrive,
    // with no flow left to take it.
    release = true;
    std::this_thread::sleep_for(20ms);
    RunFrames(2);
}

} // namespace
