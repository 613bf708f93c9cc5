/*
 * Turns the steps on a scene object and below it into tweens and chains them into one sequence.
 * `channelOf` picks a getter and setter for a step's kind and target, and the rest works through
 * that pair without knowing the component behind it. `SequenceAnimation::CreateTween` reads its
 * values and writes the start into the target while building, so the order in which steps are
 * built matters. `TweenSequence` keeps the sequence made last in `m_Tween`, and completing or
 * killing acts on that one.
 */
#include "ui/TweenSequence.h"

#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Slider.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <typeinfo>

VRELLIN_COMPONENT(SequenceAnimation) {
    VRELLIN_FIELD(AddType);
    VRELLIN_FIELD(AnimationType);
    VRELLIN_FIELD(Target);
    VRELLIN_FIELD(ToValue);
    VRELLIN_FIELD(UseToTarget);
    VRELLIN_FIELD(ToTarget);
    VRELLIN_FIELD(UseFromValue);
    VRELLIN_FIELD(FromValue);
    VRELLIN_FIELD(SpeedBased);
    VRELLIN_FIELD(DurationOrSpeed);
    VRELLIN_FIELD(Delay);
    VRELLIN_FIELD(Ease);
    VRELLIN_FIELD(Loops);
    VRELLIN_FIELD(LoopType);
    VRELLIN_FIELD(Snapping);
    VRELLIN_FIELD(OnPlay);
    VRELLIN_FIELD(OnUpdate);
    VRELLIN_FIELD(OnComplete);
}

VRELLIN_COMPONENT(TweenSequence) {
    VRELLIN_FIELD(m_PlayOnAwake);
    VRELLIN_FIELD(m_Delay);
    VRELLIN_FIELD(m_Ease);
    VRELLIN_FIELD(m_Loops);
    VRELLIN_FIELD(m_LoopType);
    VRELLIN_FIELD(m_IgnoreTimeScale);
    VRELLIN_FIELD(m_OnPlay);
    VRELLIN_FIELD(m_OnUpdate);
    VRELLIN_FIELD(m_OnComplete);
    VRELLIN_METHOD(Play);
    VRELLIN_METHOD(Rewind);
    VRELLIN_METHOD(KillTween);
}

namespace {

/// The value one kind animates on one object, as up to four floats.
struct Channel {
    /// How many of the four floats count.
    int size;
    std::function<glm::vec4()> get;
    std::function<void(glm::vec4)> set;
    // Whether a step's `Snapping` may round the value; false for scales, rotations, colours,
    // alphas and fill.
    bool snaps = false;
    // The value is an angle in degrees held in z, which `merged` and `distance` treat apart from
    // plain floats.
    bool turns = false;
};

// The transform comes by reference, so its pointer is never null; kinds built on it fail only
// through their own `RectTransform` check.
template <class T>
T* on(engine::GameObject& object) {
    if constexpr (std::is_same_v<T, engine::Transform>)
        return &object.GetTransform();
    else
        return object.GetComponent<T>();
}

/// Binds `get` and `set` of a component of type T on the object; none when the object has no such component.
template <class T>
std::optional<Channel> channel(engine::GameObject& object, int size, std::function<glm::vec4(T&)> get,
                               std::function<void(T&, glm::vec4)> set, bool snaps = false, bool turns = false) {
    auto* component = on<T>(object);
    if (!component)
        return std::nullopt;
    // The closures outlive this call, so they hold a handle and test it each time: once it is
    // empty, `get` gives zeros and `set` does nothing.
    engine::Handle<T> target(component);
    return Channel{size, [target, get] { return target ? get(*target) : glm::vec4(0); },
                   [target, set](glm::vec4 value) {
                       if (target)
                           set(*target, value);
                   },
                   snaps, turns};
}

using engine::GameObject;
using engine::Transform;

// Gives none when the component the kind needs is absent. One-axis kinds carry their value in x
// whatever the axis: for `MoveY`, (50, 0, 0, 0) sets y to 50.
std::optional<Channel> channelOf(TweenType kind, GameObject& object) {
    using engine::RectTransform;
    using V = glm::vec4;
    switch (kind) {
    case TweenType::Move:
        return channel<Transform>(
            object, 2, [](Transform& t) { return V(t.Position(), 0, 0); }, [](Transform& t, V v) { t.SetPosition(v); },
            true);
    case TweenType::MoveX:
        // The other axis is read back at each write, so `MoveX` and `MoveY` steps joined on one
        // object do not undo each other.
        return channel<Transform>(
            object, 1, [](Transform& t) { return V(t.Position().x); },
            [](Transform& t, V v) { t.SetPosition({v.x, t.Position().y}); }, true);
    case TweenType::MoveY:
        return channel<Transform>(
            object, 1, [](Transform& t) { return V(t.Position().y); },
            [](Transform& t, V v) { t.SetPosition({t.Position().x, v.x}); }, true);
    case TweenType::MoveZ:
        return channel<Transform>(
            object, 1, [](Transform& t) { return V(t.PositionZ()); }, [](Transform& t, V v) { t.SetPositionZ(v.x); },
            true);
    case TweenType::LocalMove:
    case TweenType::AnchorPos:
        // The anchor kinds animate the same `localPosition` as the local ones, but refuse an
        // object without a `RectTransform`.
        if (kind != TweenType::LocalMove && !object.GetComponent<RectTransform>())
            return std::nullopt;
        return channel<Transform>(
            object, 2, [](Transform& t) { return V(t.localPosition, 0, 0); },
            [](Transform& t, V v) { t.localPosition = v; }, true);
    case TweenType::AnchorPos3D:
        if (!object.GetComponent<RectTransform>())
            return std::nullopt;
        return channel<Transform>(
            object, 3, [](Transform& t) { return V(t.localPosition, t.localZ, 0); },
            [](Transform& t, V v) {
                t.localPosition = v;
                t.localZ = v.z;
            },
            true);
    case TweenType::LocalMoveX:
    case TweenType::AnchorPosX:
        if (kind != TweenType::LocalMoveX && !object.GetComponent<RectTransform>())
            return std::nullopt;
        return channel<Transform>(
            object, 1, [](Transform& t) { return V(t.localPosition.x); },
            [](Transform& t, V v) { t.localPosition.x = v.x; }, true);
    case TweenType::LocalMoveY:
    case TweenType::AnchorPosY:
        if (kind != TweenType::LocalMoveY && !object.GetComponent<RectTransform>())
            return std::nullopt;
        return channel<Transform>(
            object, 1, [](Transform& t) { return V(t.localPosition.y); },
            [](Transform& t, V v) { t.localPosition.y = v.x; }, true);
    case TweenType::LocalMoveZ:
    case TweenType::AnchorPosZ:
        if (kind != TweenType::LocalMoveZ && !object.GetComponent<RectTransform>())
            return std::nullopt;
        return channel<Transform>(
            object, 1, [](Transform& t) { return V(t.localZ); }, [](Transform& t, V v) { t.localZ = v.x; }, true);
    case TweenType::Scale:
        return channel<Transform>(
            object, 2, [](Transform& t) { return V(t.localScale, 0, 0); }, [](Transform& t, V v) { t.localScale = v; });
    case TweenType::ScaleX:
        return channel<Transform>(
            object, 1, [](Transform& t) { return V(t.localScale.x); }, [](Transform& t, V v) { t.localScale.x = v.x; });
    case TweenType::ScaleY:
        return channel<Transform>(
            object, 1, [](Transform& t) { return V(t.localScale.y); }, [](Transform& t, V v) { t.localScale.y = v.x; });
    case TweenType::ScaleZ:
        return channel<Transform>(
            object, 1, [](Transform& t) { return V(t.localScaleZ); }, [](Transform& t, V v) { t.localScaleZ = v.x; });
    case TweenType::Rotate:
        return channel<Transform>(
            object, 3, [](Transform& t) { return V(0, 0, t.Rotation(), 0); },
            [](Transform& t, V v) { t.SetRotation(v.z); }, false, true);
    case TweenType::LocalRotate:
        return channel<Transform>(
            object, 3, [](Transform& t) { return V(0, 0, t.localRotation, 0); },
            [](Transform& t, V v) { t.localRotation = v.z; }, false, true);
    case TweenType::Color:
        return channel<engine::Graphic>(
            object, 4, [](engine::Graphic& g) { return g.color.ToVec4(); },
            [](engine::Graphic& g, V v) { g.color = {v.r, v.g, v.b, v.a}; });
    case TweenType::Fade:
        return channel<engine::Graphic>(
            object, 1, [](engine::Graphic& g) { return V(g.color.a); },
            [](engine::Graphic& g, V v) { g.color.a = v.x; });
    case TweenType::CanvasGroupFade:
        return channel<engine::CanvasGroup>(
            object, 1, [](engine::CanvasGroup& g) { return V(g.alpha); },
            [](engine::CanvasGroup& g, V v) { g.alpha = v.x; });
    case TweenType::FillAmount:
        return channel<engine::Image>(
            object, 1, [](engine::Image& i) { return V(i.fillAmount); },
            [](engine::Image& i, V v) { i.fillAmount = v.x; });
    case TweenType::FlexibleSize:
        return channel<engine::LayoutElement>(
            object, 2, [](engine::LayoutElement& e) { return V(e.flexibleWidth, e.flexibleHeight, 0, 0); },
            [](engine::LayoutElement& e, V v) {
                e.flexibleWidth = v.x;
                e.flexibleHeight = v.y;
            },
            true);
    case TweenType::MinSize:
        return channel<engine::LayoutElement>(
            object, 2, [](engine::LayoutElement& e) { return V(e.minWidth, e.minHeight, 0, 0); },
            [](engine::LayoutElement& e, V v) {
                e.minWidth = v.x;
                e.minHeight = v.y;
            },
            true);
    case TweenType::PreferredSize:
        return channel<engine::LayoutElement>(
            object, 2, [](engine::LayoutElement& e) { return V(e.preferredWidth, e.preferredHeight, 0, 0); },
            [](engine::LayoutElement& e, V v) {
                e.preferredWidth = v.x;
                e.preferredHeight = v.y;
            },
            true);
    case TweenType::SizeDelta:
        return channel<RectTransform>(
            object, 2, [](RectTransform& r) { return V(r.sizeDelta, 0, 0); },
            [](RectTransform& r, V v) { r.sizeDelta = v; }, true);
    case TweenType::Value:
        return channel<engine::Slider>(
            object, 1, [](engine::Slider& s) { return V(s.Value()); }, [](engine::Slider& s, V v) { s.SetValue(v.x); },
            true);
    }
    return std::nullopt;
}

/// Keeps the floats a kind uses: a start value written into one axis leaves the others as they are.
glm::vec4 merged(const Channel& channel, glm::vec4 value) {
    glm::vec4 current = channel.get();
    // Angles take z alone, although their `size` is 3. Otherwise, with size 1, current (5, 5, 5,
    // 5) and value (80, 0, 0, 0) give (80, 5, 5, 5).
    if (channel.turns)
        current.z = value.z;
    else
        for (int i = 0; i < channel.size; ++i)
            current[i] = value[i];
    return current;
}

// The length a speed-based step travels, in its kind's units. Floats past `size` add nothing: a
// two-axis move from (0, 0) to (30, 40) is 50.
float distance(const Channel& channel, glm::vec4 from, glm::vec4 to) {
    if (channel.turns)
        return SequenceAnimation::GetEulerAnglesAngle(to, from);
    glm::vec4 difference = to - from;
    for (int i = channel.size; i < 4; ++i)
        difference[i] = 0;
    return glm::length(difference);
}

const char* nameOf(TweenType kind) {
    for (const auto& [name, each] : engine::EnumNames<TweenType>::values)
        if (each == kind)
            return name.data();
    return "?";
}

} // namespace

// Brings each axis difference above -180 and up to 180, then takes the length of the three. From
// 350 to 10, `fmod` gives -340 and adding 360 makes 20; from 10 to 350, 340 becomes -20, whose
// length is 20 again.
float SequenceAnimation::GetEulerAnglesAngle(glm::vec3 euler1, glm::vec3 euler2) {
    auto shortest = [](float from, float to) {
        float d = std::fmod(to - from, 360.0f);
        if (d < 0)
            d += 360;
        return d > 180 ? d - 360 : d;
    };
    const glm::vec3 d{shortest(euler1.x, euler2.x), shortest(euler1.y, euler2.y), shortest(euler1.z, euler2.z)};
    return std::fmod(glm::length(d) + 360.0f, 360.0f);
}

void SequenceAnimation::ApplyFromValue() {
    if (!UseFromValue || !Target)
        return;
    if (auto channel = channelOf(AnimationType, *Target))
        channel->set(merged(*channel, FromValue));
}

// Gives none for an empty target, a missing component, or `UseToTarget` without a usable
// `ToTarget`. These checks come before the first write, so a failed step leaves its target as it
// was.
std::optional<engine::Tween> SequenceAnimation::CreateTween(bool reverse) {
    if (!Target)
        return std::nullopt;
    auto channel = channelOf(AnimationType, *Target);
    if (!channel)
        return std::nullopt;
    glm::vec4 end = ToValue;
    if (UseToTarget) {
        auto source = ToTarget ? channelOf(AnimationType, *ToTarget) : std::nullopt;
        if (!source)
            return std::nullopt;
        end = source->get();
    }
    // Without `UseFromValue` this is the value the target holds now, not the one it holds when the
    // step's turn comes.
    glm::vec4 start = UseFromValue ? FromValue : channel->get();
    start = merged(*channel, start);
    end = merged(*channel, end);
    if (reverse)
        std::swap(start, end);
    // Applied at once, before any `Delay` or earlier steps have run; steps built afterwards on the
    // same target read this value.
    channel->set(start);

    float seconds = DurationOrSpeed;
    // At 150 units a second, a move from (0, 0) to (300, 0) lasts 2 seconds. A speed of 0 or less
    // gives no usable time, so the duration becomes 0.
    if (SpeedBased)
        seconds = DurationOrSpeed > 0 ? distance(*channel, start, end) / DurationOrSpeed : 0;
    // The getter returns the captured start rather than the live value, so later changes to the
    // target do not shift where the tween begins.
    auto tween = engine::Tweens::To<glm::vec4>([start] { return start; }, channel->set, end, engine::Seconds(seconds));
    // Snapping is masked by the kind: a `Fade` with `Snapping` set still passes through the
    // fractions between 0 and 1.
    tween.SetLink(*Target).SetLoops(Loops, LoopType).SetEase(Ease).SetSnapping(Snapping && channel->snaps);
    if (Delay > 0)
        tween.SetDelay(engine::Seconds(Delay));
    // Attached only if the delegate has listeners now; one added later to an empty delegate is not
    // heard by this tween.
    if (OnPlay.Count())
        tween.OnStart([this] { OnPlay(); });
    if (OnUpdate.Count())
        tween.OnUpdate([this] { OnUpdate(); });
    if (OnComplete.Count())
        tween.OnComplete([this] { OnComplete(); });
    return tween;
}

// Start values go in first, because building reads live values for `ToTarget` and for steps
// without `UseFromValue`. They are set even when nothing plays yet.
void TweenSequence::Awake() {
    InitTween();
    if (m_PlayOnAwake)
        PlayTween();
}

void TweenSequence::InitTween() {
    for (auto* step : GetComponentsInChildren<SequenceAnimation>(true))
        step->ApplyFromValue();
}

// Builds the steps in playing order, since each writes its start into its target and may change
// what the next reads. A step that cannot be built is logged and skipped; if all fail, an empty
// sequence is still returned.
std::optional<engine::Sequence> TweenSequence::CreateTween(bool reverse) {
    auto steps = GetComponentsInChildren<SequenceAnimation>(true);
    if (steps.empty())
        return std::nullopt;
    engine::Sequence sequence;
    for (std::size_t n = 0; n < steps.size(); ++n) {
        // With three steps, reverse visits 2, 1, 0. The log reports this index, the step's place
        // in the forward list.
        const std::size_t index = reverse ? steps.size() - 1 - n : n;
        auto& step = *steps[index];
        auto tween = step.CreateTween(reverse);
        if (!tween) {
            // The target is a scene object; the log names its kind, as for any other target.
            engine::Log::Error("Tweener is null. Index:{}, Animation Type:{}, Component Type:{}", index,
                               nameOf(step.AnimationType), step.Target ? "GameObject" : "null");
            continue;
        }
        if (step.AddType == AddType::Join)
            sequence.Join(*tween);
        else
            sequence.Append(*tween);
    }
    // These act on the sequence as a whole, on top of each step's own ease, loops and delay. Its
    // link is to this object, while each step's tween is linked to its target.
    sequence.SetEase(m_Ease);
    sequence.SetRealtime(m_IgnoreTimeScale);
    sequence.SetLoops(m_Loops, m_LoopType);
    sequence.SetDelay(engine::Seconds(m_Delay));
    sequence.SetLink(GetGameObject());
    if (m_OnPlay.Count())
        sequence.OnStart([this] { m_OnPlay(); });
    if (m_OnUpdate.Count())
        sequence.OnUpdate([this] { m_OnUpdate(); });
    if (m_OnComplete.Count())
        sequence.OnComplete([this] { m_OnComplete(); });
    return sequence;
}

// Replaces `m_Tween` without killing the old one, which `CompleteTween` and `KillTween` then no
// longer reach. Without steps, the earlier tween, if any, stays and is returned.
std::optional<engine::Tween> TweenSequence::PlayTween() {
    if (auto sequence = CreateTween(false))
        m_Tween = *sequence;
    return m_Tween;
}

// Building puts the targets at their end values. A step then goes back to `FromValue` if
// `UseFromValue` is set, otherwise to the value its target held when the step was built.
std::optional<engine::Tween> TweenSequence::RewindTween() {
    if (auto sequence = CreateTween(true))
        m_Tween = *sequence;
    return m_Tween;
}

void TweenSequence::CompleteTween(bool withCallback) {
    if (!m_Tween)
        return;
    // Must come before `Complete`: the empty callback takes the place of the one that calls
    // `m_OnComplete`.
    if (!withCallback)
        m_Tween->OnComplete({});
    m_Tween->Complete();
}

// Resetting after the kill makes further calls here and to `CompleteTween` do nothing until a new
// sequence is stored.
void TweenSequence::KillTween() {
    if (m_Tween)
        m_Tween->Kill();
    m_Tween.reset();
}
