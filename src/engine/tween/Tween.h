#pragma once

#include "engine/Color.h"
#include "engine/async/Task.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Transform;

/// How a tween with loops goes round: from the start again, back and forth, or on from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    /// One loop, without the delay.
    double duration = 0;
    double delay = 0;
    /// -1 loops for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> curve;
    bool realtime = false;
    bool speedBased = false;
    bool snapping = false;
    bool playing = true;
    std::optional<std::string> id;
    std::weak_ptr<Object> owner;
    Object* ownerObject = nullptr;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    bool IsDone() const { return done; }
    bool IsCompleted() const { return completed; }
    bool OwnerGone() const { return ownerObject && (owner.expired() || ownerObject->IsDestroyed()); }
    /// Delay and every loop; infinite for endless loops.
    double TotalTime() const;
    double Elapsed() const { return elapsed; }

    /// Moves time on by `seconds` and applies; completes at the end.
    void Advance(double seconds);
    /// Applies the state at `time` from the start, delay included.
    void Goto(double time);
    void Complete();
    void Kill();

    std::vector<Suspension*> waiters;

protected:
    /// Takes the start values, once, when the tween first moves past its delay.
    virtual void Begin() {}
    /// `fraction` is the eased time of loop `loop`, from 0 to 1.
    virtual void Apply(float fraction, int loop) = 0;

private:
    void Finish(bool complete);
    void Ensure();

    double elapsed = 0;
    bool begun = false;
    bool done = false;
    bool completed = false;
};

template <class T>
T Interpolate(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

inline Color Interpolate(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

template <class T>
double Distance(const T& from, const T& to) {
    if constexpr (std::is_arithmetic_v<T>)
        return std::abs(static_cast<double>(to - from));
    else if constexpr (std::is_same_v<T, Color>)
        return glm::distance(from.ToVec4(), to.ToVec4());
    else
        return glm::distance(from, to);
}

template <class T>
T Snap(const T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return std::round(value);
    else if constexpr (std::is_same_v<T, Color>)
        return value;
    else
        return glm::round(value);
}

template <class T>
class ValueTween : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
        : get(std::move(get)), set(std::move(set)), end(end) {}

protected:
    void Begin() override {
        start = get();
        if (speedBased)
            duration = duration > 0 ? Distance(start, end) / duration : 0;
    }
    void Apply(float fraction, int loop) override {
        T from = start;
        T to = end;
        if (loopType == LoopType::Yoyo && loop % 2 == 1)
            std::swap(from, to);
        if (loopType == LoopType::Incremental) {
            from = Interpolate(start, end, static_cast<float>(loop));
            to = Interpolate(start, end, static_cast<float>(loop + 1));
        }
        T value = Interpolate(from, to, fraction);
        set(snapping ? Snap(value) : value);
    }

private:
    std::function<T()> get;
    std::function<void(T)> set;
    T start{};
    T end;
};

class SequenceCore : public TweenCore {
public:
    struct Item {
        double at;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    std::vector<Item> items;
    /// Where the next `Append` goes, and where the last appended item began.
    double appendAt = 0;
    double lastStart = 0;

protected:
    void Apply(float fraction, int loop) override;

private:
    double lastTime = -1;
    int lastLoop = 0;
};

} // namespace detail

/// A running tween or sequence, shared by the engine and whoever holds it. Made by `Tweens`; it starts playing on the
/// next frame, in the update phase, in game time unless told otherwise. The default ease is out-quad. Awaiting it
/// ends when it completes or is killed.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    /// A curve of its own in place of an ease: 0 to 1 over 0 to 1.
    Tween& SetEase(std::function<float(float)> curve);
    /// -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(Seconds delay);
    Tween& SetId(std::string id);
    /// Killed when `owner` is destroyed.
    Tween& SetLink(Object& owner);
    /// Real time, whatever the time scale.
    Tween& SetRealtime(bool realtime = true);
    /// The duration given was a speed, in units a second.
    Tween& SetSpeedBased(bool speedBased = true);
    /// Whole numbers only.
    Tween& SetSnapping(bool snapping = true);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    /// Stops where it is; with `complete`, jumps to the end first.
    void Kill(bool complete = false);
    /// Jumps to the end and stops.
    void Complete();
    /// Moves to `time` from the start, delay included, without stopping.
    void Goto(Seconds time);

    /// Neither completed nor killed.
    bool IsActive() const { return core && !core->IsDone(); }
    bool IsPlaying() const { return IsActive() && core->playing; }
    bool IsCompleted() const { return core && core->IsCompleted(); }
    Seconds Elapsed() const { return Seconds(core ? core->Elapsed() : 0); }
    Seconds Duration() const;

    const std::shared_ptr<detail::TweenCore>& Core() const { return core; }

    class Awaiter;
    Awaiter operator co_await() const;

private:
    /// Setters do nothing on an empty tween.
    template <class Change>
    Tween& With(Change change) {
        if (core)
            change(*core);
        return *this;
    }

    std::shared_ptr<detail::TweenCore> core;
};

class Tween::Awaiter : public detail::Suspension {
public:
    explicit Awaiter(std::shared_ptr<detail::TweenCore> core) : core(std::move(core)) {}
    bool await_ready() const noexcept { return !core || core->IsDone(); }
    void await_resume() const { ThrowIfCancelled(); }

protected:
    void Hook() override { core->waiters.push_back(this); }
    void Unhook() override { std::erase(core->waiters, this); }

private:
    std::shared_ptr<detail::TweenCore> core;
};

inline Tween::Awaiter Tween::operator co_await() const {
    return Awaiter(core);
}

/// Tweens and items played one after another or side by side, itself a tween. Its tweens are its own: they do not
/// play by themselves.
class Sequence : public Tween {
public:
    Sequence();

    /// After everything so far.
    Sequence& Append(Tween tween);
    /// At the same time as the last appended item.
    Sequence& Join(Tween tween);
    Sequence& Insert(Seconds at, Tween tween);
    Sequence& AppendInterval(Seconds interval);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(Seconds at, std::function<void()> callback);

private:
    detail::SequenceCore& Items() const;
    void Adopt(const Tween& tween);
};

/// The one tween core: it plays every tween in the update phase of the main loop.
class Tweens {
public:
    /// From the value `get` answers when the tween starts to `end`, through `set`, over `duration`.
    template <class T>
    static Tween To(std::function<T()> get, std::function<void(T)> set, T end, Seconds duration) {
        auto core = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), end);
        core->duration = duration.count();
        return Play(std::move(core));
    }
    /// A tween of a field of `owner`, which ends with it.
    template <class T, class Owner>
        requires std::derived_from<Owner, Object>
    static Tween To(Owner& owner, T Owner::* field, T end, Seconds duration) {
        auto tween = To<T>([&owner, field] { return owner.*field; }, [&owner, field](T value) { owner.*field = value; },
                           end, duration);
        tween.SetLink(owner);
        return tween;
    }

    static Tween Move(Transform& transform, glm::vec2 to, Seconds duration);
    static Tween Scale(Transform& transform, glm::vec2 to, Seconds duration);
    static Tween Rotate(Transform& transform, float degrees, Seconds duration);

    /// Kills every tween with `id`; with `complete`, each jumps to its end first. Answers how many.
    static int Kill(std::string_view id, bool complete = false);
    static int Complete(std::string_view id);
    /// Kills every tween linked to `owner`.
    static int KillLinked(const Object& owner, bool complete = false);
    static int PlayingCount();
    /// Kills everything without completing: a test's fresh start.
    static void Reset();

private:
    friend class Sequence;
    static Tween Play(std::shared_ptr<detail::TweenCore> core);
    static void Release(const detail::TweenCore& core);
};

} // namespace engine
