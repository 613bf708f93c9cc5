/*
 * Tweens advance here once per update phase: `Player` hands the frame time to `Advance`, which
 * calls `Goto` to turn a time into a loop and a fraction, ease it and apply it. Every ending goes
 * through `Finish`, which runs the callbacks and wakes waiting flows. `Tween` is a handle on a
 * shared core, so copies steer the same tween. A `Sequence` is itself a tween whose core moves its
 * children with `Goto`; they are taken out of the player first, or they would advance twice.
 */
#include "engine/tween/Tween.h"

#include "engine/Log.h"
#include "engine/async/Scheduler.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace detail {

double TweenCore::TotalTime() const {
    // Any negative count is endless, and 0 counts as 1. The delay is added once, not per loop:
    // delay 0.5, duration 2 and 3 loops make 6.5.
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return delay + duration * std::max(loops, 1);
}

void TweenCore::Ensure() {
    if (begun)
        return;
    // Set first, so an `onStart` that moves the tween does not begin it a second time.
    begun = true;
    Begin();
    if (onStart)
        onStart();
}

void TweenCore::Advance(double seconds) {
    if (done)
        return;
    // Frame times summed in floating point fall a hair short of round durations.
    constexpr double slack = 1e-6;
    auto total = TotalTime();
    // Landing exactly on the total makes the last frame show the end value. With a total of 1,
    // reaching 0.9999995 counts as 1. An endless tween has an infinite total and does not get
    // there.
    Goto(elapsed + seconds >= total - slack ? total : elapsed + seconds);
    // `done` is read again because the owner may be gone or `onUpdate` may have killed the tween
    // inside `Goto`.
    if (!done && elapsed >= total)
        Finish(true);
}

// Moves the tween to a time, backwards as well, but does not complete it even at the total;
// `Advance` and `Complete` do that. This lets a sequence replay its children.
void TweenCore::Goto(double time) {
    if (done)
        return;
    if (OwnerGone()) {
        Finish(false);
        return;
    }
    elapsed = std::max(time, 0.0);
    // Within the delay the time is kept but nothing is applied, and `onStart` has to wait.
    if (elapsed < delay)
        return;
    Ensure();
    double local = elapsed - delay;
    int loop = 0;
    double fraction = 1;
    if (duration > 0) {
        loop = static_cast<int>(std::floor(local / duration));
        double within = local - loop * duration;
        // Three loops of 2 seconds end at 6, where the floor gives loop 3 at fraction 0, back at a
        // start. This turns it into loop 2 at fraction 1, the true end.
        if (loops >= 0 && loop >= std::max(loops, 1)) {
            loop = std::max(loops, 1) - 1;
            within = duration;
        }
        fraction = within / duration;
    } else {
        // A tween without duration jumps to the end of its last loop.
        loop = std::max(loops, 1) - 1;
    }
    auto t = static_cast<float>(fraction);
    Apply(curve ? curve(t) : Evaluate(ease, t), loop);
    if (onUpdate)
        onUpdate();
}

void TweenCore::Complete() {
    if (done)
        return;
    if (loops < 0) {
        // An endless tween completes at the end of the loop it is in.
        double local = std::max(elapsed - delay, 0.0);
        double loop = duration > 0 ? std::floor(local / duration) : 0;
        // With duration 2 and 5 seconds elapsed, the loop is 2 and ends at 6. Exactly 6 would
        // already be loop 3, so this stops a hair before it, and the `Apply` below sets the exact
        // end.
        Goto(delay + duration * (loop + 1) - 1e-9);
        Apply(curve ? curve(1) : 1, static_cast<int>(loop));
    } else {
        Goto(TotalTime());
    }
    if (!done)
        Finish(true);
}

void TweenCore::Kill() {
    // Values stay where they are, and `onKill` runs without `onComplete`.
    if (!done)
        Finish(false);
}

void TweenCore::Finish(bool complete) {
    // Marked done before any callback, so a `Kill` or `Complete` from inside one does nothing.
    // `onKill` follows both kinds of ending.
    done = true;
    completed = complete;
    playing = false;
    if (complete && onComplete)
        onComplete();
    if (onKill)
        onKill();
    // A woken flow may stop waiting on another tween, or on this one.
    while (!waiters.empty()) {
        // Each waiter leaves the list before it is woken, and no iterator is held across `Resume`,
        // which may change the list.
        auto* waiter = waiters.front();
        waiters.erase(waiters.begin());
        waiter->Resume();
    }
}

void SequenceCore::Apply(float fraction, int loop) {
    if (loop != lastLoop) {
        lastLoop = loop;
        // Below any item at 0 or later, so a callback at the very start of a loop fires again in
        // each loop.
        lastTime = -1;
    }
    double time = fraction * duration;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto& item = items[i];
        if (item.tween) {
            // The second test covers moving back: for a child at 2, going from 3 to 1 asks for -1,
            // which `Goto` raises to 0, putting the child back at its start or into its delay.
            if (time >= item.at || lastTime >= item.at)
                item.tween->Goto(std::min(time - item.at, item.tween->TotalTime()));
        } else if (item.callback && lastTime < item.at && item.at <= time) {
            // Fires when play crosses its time: a step from 0.9 to 1.1 runs a callback at 1.
            // Moving backwards fires none.
            item.callback();
        }
    }
    lastTime = time;
}

} // namespace detail

namespace {

/// The tweens playing by themselves, advanced in the update phase.
class Player {
public:
    static Player& Instance() {
        static Player player;
        return player;
    }

    std::vector<std::shared_ptr<detail::TweenCore>> active;

private:
    Player() : hook(Scheduler::Instance().OnPhase(Phase::Update, [this] { Update(); })) {}

    void Update() {
        // The count is fixed beforehand, so tweens started by callbacks wait for the next frame.
        // An index is used because their `push_back` may move the vector's storage.
        for (std::size_t i = 0, count = active.size(); i < count; ++i) {
            // Holding a copy keeps the core alive through its own callbacks, even if `Release`
            // empties its slot.
            auto core = active[i];
            if (!core || core->IsDone())
                continue;
            // Checked before the pause test, since a paused tween does not reach the same check in
            // `Goto`.
            if (core->OwnerGone()) {
                core->Kill();
                continue;
            }
            if (!core->playing)
                continue;
            auto& scheduler = Scheduler::Instance();
            try {
                core->Advance((core->realtime ? scheduler.RealDelta() : scheduler.Delta()).count());
            } catch (const Cancelled&) {
                core->Kill();
            } catch (const std::exception& error) {
                Log::Error("A tween failed and was killed: {}", error.what());
                core->Kill();
            }
        }
        std::erase_if(active, [](const auto& core) { return !core || core->IsDone(); });
    }

    PhaseHook hook;
};

template <class Act>
int forEach(Act act) {
    int count = 0;
    // Works on a copy, because completing or killing a tween runs callbacks that may start others
    // and change the list. One that an earlier callback ended is skipped and not counted.
    auto active = Player::Instance().active;
    for (const auto& core : active)
        if (core && !core->IsDone() && act(*core))
            ++count;
    return count;
}

} // namespace

Tween& Tween::SetEase(Ease ease) {
    return With([&](detail::TweenCore& tween) {
        tween.ease = ease;
        // `Goto` prefers a curve over the ease, so an old curve would hide the new choice.
        tween.curve = {};
    });
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    return With([&](detail::TweenCore& tween) { tween.curve = std::move(curve); });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    return With([&](detail::TweenCore& tween) {
        tween.loops = loops;
        tween.loopType = type;
    });
}

Tween& Tween::SetDelay(Seconds delay) {
    return With([&](detail::TweenCore& tween) { tween.delay = delay.count(); });
}

Tween& Tween::SetId(std::string id) {
    return With([&](detail::TweenCore& tween) { tween.id = std::move(id); });
}

Tween& Tween::SetLink(Object& owner) {
    return With([&](detail::TweenCore& tween) {
        tween.owner = owner.weak_from_this();
        // `KillLinked` compares this address without following it; the weak pointer beside it does
        // not keep the owner alive.
        tween.ownerObject = &owner;
    });
}

Tween& Tween::SetRealtime(bool realtime) {
    return With([&](detail::TweenCore& tween) { tween.realtime = realtime; });
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    return With([&](detail::TweenCore& tween) { tween.speedBased = speedBased; });
}

Tween& Tween::SetSnapping(bool snapping) {
    return With([&](detail::TweenCore& tween) { tween.snapping = snapping; });
}

Tween& Tween::OnStart(std::function<void()> callback) {
    return With([&](detail::TweenCore& tween) { tween.onStart = std::move(callback); });
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    return With([&](detail::TweenCore& tween) { tween.onUpdate = std::move(callback); });
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    return With([&](detail::TweenCore& tween) { tween.onComplete = std::move(callback); });
}

Tween& Tween::OnKill(std::function<void()> callback) {
    return With([&](detail::TweenCore& tween) { tween.onKill = std::move(callback); });
}

void Tween::Pause() {
    if (core)
        core->playing = false;
}

void Tween::Play() {
    // A finished tween stays finished; this does not restart it.
    if (IsActive())
        core->playing = true;
}

void Tween::Kill(bool complete) {
    if (!core)
        return;
    if (complete)
        core->Complete();
    else
        core->Kill();
}

void Tween::Complete() {
    if (core)
        core->Complete();
}

void Tween::Goto(Seconds time) {
    if (core)
        core->Goto(time.count());
}

Seconds Tween::Duration() const {
    return Seconds(core ? core->TotalTime() : 0);
}

Sequence::Sequence() : Tween(std::make_shared<detail::SequenceCore>()) {
    // Linear, so the sequence's time runs evenly and each child is shaped by its own ease alone.
    Items().ease = Ease::Linear;
    // Playing starts on creation, with the items added afterwards.
    Tweens::Play(Core());
}

detail::SequenceCore& Sequence::Items() const {
    return static_cast<detail::SequenceCore&>(*Core());
}

void Sequence::Adopt(const Tween& tween) {
    Tweens::Release(*tween.Core());
}

Sequence& Sequence::Insert(Seconds at, Tween tween) {
    Adopt(tween);
    auto& items = Items();
    const auto& core = tween.Core();
    items.items.push_back({at.count(), core, {}});
    // The child's total is read now, so its delay and loops must be set before it is added; later
    // changes do not lengthen the sequence.
    items.duration = std::max(items.duration, at.count() + core->TotalTime());
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    auto& items = Items();
    // Appending 1 second and then 2 gives starts at 0 and 1 and an append point of 3. A `Join`
    // after that starts at 1, beside the second tween.
    items.lastStart = items.appendAt;
    Insert(Seconds(items.appendAt), tween);
    items.appendAt = items.duration;
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto& items = Items();
    Insert(Seconds(items.lastStart), tween);
    items.appendAt = items.duration;
    return *this;
}

Sequence& Sequence::AppendInterval(Seconds interval) {
    auto& items = Items();
    // `lastStart` stays, so a `Join` after an interval still starts with the tween before it.
    items.appendAt += interval.count();
    items.duration = std::max(items.duration, items.appendAt);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(Seconds(Items().appendAt), std::move(callback));
}

Sequence& Sequence::InsertCallback(Seconds at, std::function<void()> callback) {
    // A callback takes no time: neither the duration nor the append point moves, and a following
    // `Append` starts at the same moment as an appended callback.
    Items().items.push_back({at.count(), nullptr, std::move(callback)});
    return *this;
}

Tween Tweens::Play(std::shared_ptr<detail::TweenCore> core) {
    Player::Instance().active.push_back(core);
    return Tween(std::move(core));
}

void Tweens::Release(const detail::TweenCore& core) {
    for (auto& each : Player::Instance().active)
        if (each.get() == &core)
            each.reset();
}

Tween Tweens::Move(Transform& transform, glm::vec2 to, Seconds duration) {
    return To(transform, &Transform::localPosition, to, duration);
}

Tween Tweens::Scale(Transform& transform, glm::vec2 to, Seconds duration) {
    return To(transform, &Transform::localScale, to, duration);
}

Tween Tweens::Rotate(Transform& transform, float degrees, Seconds duration) {
    return To(transform, &Transform::localRotation, degrees, duration);
}

// Searches the player's own list, so a tween inside a sequence is not found by its id; the
// sequence must be named instead.
int Tweens::Kill(std::string_view id, bool complete) {
    return forEach([&](detail::TweenCore& core) {
        if (core.id != id)
            return false;
        complete ? core.Complete() : core.Kill();
        return true;
    });
}

int Tweens::Complete(std::string_view id) {
    return Kill(id, true);
}

int Tweens::KillLinked(const Object& owner, bool complete) {
    return forEach([&](detail::TweenCore& core) {
        if (core.ownerObject != &owner)
            return false;
        complete ? core.Complete() : core.Kill();
        return true;
    });
}

int Tweens::PlayingCount() {
    return forEach([](detail::TweenCore& core) { return core.playing; });
}

void Tweens::Reset() {
    // Taken out before killing, so a tween started by an `onKill` callback goes into the new list
    // and survives the reset. The `clear` gives the moved-from vector a definite empty state.
    auto active = std::move(Player::Instance().active);
    Player::Instance().active.clear();
    for (const auto& core : active)
        if (core)
            core->Kill();
}

} // namespace engine
