/*
 * Runs tweens in frames of 0.1 s and checks the values they write, their callbacks and how they
 * end: by finishing, by Kill or Complete, or with the object they move. The fixture's ToTen moves
 * its own value towards 10 through a getter and a setter, and Run advances time. The later tests
 * await tweens from coroutines and check that ending the tween also ends the wait.
 */
#include "EngineTest.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class TweenTest : public EngineTest {
protected:
    // The first frame after a reset has no length; tweens made after it count whole frames.
    TweenTest() { RunFrames(1, 100ms); }
    // Tweens left over hold lambdas that write to this fixture, so they go first.
    void TearDown() override {
        Tweens::Reset();
        EngineTest::TearDown();
    }

    /// Frames of exactly 0.1 s, so that times land on whole frames.
    void Run(double seconds) { RunFrames(static_cast<int>(std::lround(seconds * 10)), 100ms); }

    float value = 0;
    // Starts from whatever value holds when it begins, so a test that wants 0 must set it first.
    Tween ToTen(Seconds duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 10, duration);
    }
};

TEST_F(TweenTest, ATweenEasesOutQuadByDefaultAndFollowsTheTimeScaleUnlessRealtime) {
    auto tween = ToTen(1s);
    Run(0.5);
    // Out-quad at half time is 1 − 0.5² = 0.75, so 7.5.
    EXPECT_FLOAT_EQ(value, 7.5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_TRUE(tween.IsCompleted());

    value = 0;
    Time::SetScale(0.5f);
    auto scaled = ToTen(1s).SetEase(Ease::Linear);
    auto real = Tweens::To<float>([] { return 0.0f; }, [](float) {}, 1, 1s).SetRealtime();
    // At half scale one second counts as 0.5, so the linear tween is at 5 while the realtime one
    // has run out.
    Run(1);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FALSE(real.IsActive());
}

TEST_F(TweenTest, LoopsRestartGoBackAndForthOrCarryOn) {
    struct Case {
        LoopType type;
        double at;
        float expected;
    };
    // Each loop takes 1 s. At 1.8 a yoyo is 0.8 of the way back, so 10 × 0.2 = 2, and the
    // incremental one at 1.5 is at 10 + 5. At 3 both loops are over and the end value stays: 0
    // after going back, 20 after two lots of 10.
    for (auto [type, at, expected] :
         {Case{LoopType::Restart, 1.5, 5}, Case{LoopType::Yoyo, 1.5, 5}, Case{LoopType::Yoyo, 1.8, 2},
          Case{LoopType::Incremental, 1.5, 15}, Case{LoopType::Yoyo, 3, 0}, Case{LoopType::Incremental, 3, 20}}) {
        // Some cases stop before their tween ends, so it must be dropped before value is set back.
        Tweens::Reset();
        value = 0;
        auto tween = ToTen(1s).SetEase(Ease::Linear).SetLoops(2, type);
        Run(at);
        EXPECT_NEAR(value, expected, 1e-4) << static_cast<int>(type) << " at " << at;
    }
}

TEST_F(TweenTest, ASequencePlaysItsItemsInTurnAndSideBySide) {
    float other = 0;
    std::vector<std::string> calls;
    Sequence sequence;
    sequence.Append(ToTen(1s).SetEase(Ease::Linear))
        .Join(Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 4, 2s).SetEase(Ease::Linear))
        .AppendInterval(1s)
        .AppendCallback([&] { calls.push_back("after interval"); })
        .Append(Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 0, 1s).SetEase(Ease::Linear))
        .OnComplete([&] { calls.push_back("complete"); });
    // The joined tween runs beside the first from 0 to 2, the interval to 3, where the callback
    // falls, and the last tween to 4.
    EXPECT_EQ(sequence.Duration(), Seconds(4));
    Run(1.5);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FLOAT_EQ(other, 3);
    Run(1.5);
    EXPECT_EQ(calls, std::vector<std::string>{"after interval"});
    Run(0.5);
    // The last tween started from the value the first one left.
    EXPECT_FLOAT_EQ(value, 5);
    Run(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"after interval", "complete"}));
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, AnIdKillsOrCompletesEveryTweenOfIt) {
    bool completed = false;
    auto first = ToTen(1s).SetId("fade").OnComplete([&] { completed = true; });
    auto second = ToTen(1s).SetId("fade");
    auto other = ToTen(1s).SetId("move");
    EXPECT_EQ(Tweens::Kill("fade"), 2);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::Complete("move"), 1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(Tweens::Kill("fade"), 0);
}

TEST_F(TweenTest, AwaitingAKilledTweenEndsTheWait) {
    auto tween = ToTen(5s);
    bool woke = false;
    // Parameters are copied into the coroutine, while captures would die with the lambda at the
    // end of this statement.
    auto flow = [](Tween tween, bool* woke) -> Task<> {
        co_await tween;
        *woke = true;
    }(tween, &woke);
    Run(1);
    EXPECT_FALSE(woke);
    tween.Kill();
    EXPECT_TRUE(woke);
    EXPECT_FALSE(flow.IsFaulted());
}

/// Moves itself with a tween, holding a guard, until someone destroys it.
class Mover : public Component {
public:
    int* unwound = nullptr;
    Task<> Slide() {
        // Its destructor runs when the coroutine's frame is unwound, also when the flow never gets
        // past the await.
        struct Guard {
            int* count;
            ~Guard() { ++*count; }
        } guard{unwound};
        co_await Tweens::Move(GetTransform(), {100, 0}, 2s);
    }
};

TEST_F(TweenTest, DestroyingTheOwnerMidTweenKillsItAndUnwindsTheFlowAwaitingIt) {
    int unwound = 0;
    auto& object = GameObject::Create("Mover");
    auto& mover = object.AddComponent<Mover>();
    mover.unwound = &unwound;
    auto flow = mover.Slide();
    auto tween = Tweens::To(object.GetTransform(), &Transform::localScale, glm::vec2(3, 3), 2s);
    Run(1);
    Destroy(object);
    Run(0.1);
    EXPECT_EQ(unwound, 1);
    EXPECT_TRUE(flow.IsCancelled());
    Run(0.1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    // Completing a tween whose owner has gone must not touch it.
    tween.Complete();
}

} // namespace
