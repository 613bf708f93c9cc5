#pragma once

#include "engine/Delegate.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>

/// What one step of a tween sequence animates. The depth kinds (`MoveZ`, `LocalMoveZ`, `ScaleZ`, `AnchorPosZ`) move
/// the transform's depth, which the flat drawing does not show; rotations turn about the axis out of the screen, the
/// z of their Euler angles.
enum class TweenType {
    Move,
    MoveX,
    MoveY,
    MoveZ,
    LocalMove,
    LocalMoveX,
    LocalMoveY,
    LocalMoveZ,
    Scale,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotate,
    LocalRotate,
    AnchorPos,
    AnchorPosX,
    AnchorPosY,
    AnchorPosZ,
    AnchorPos3D,
    Color,
    Fade,
    CanvasGroupFade,
    FillAmount,
    FlexibleSize,
    MinSize,
    PreferredSize,
    SizeDelta,
    Value,
};

/// Whether a step follows everything before it or starts with the step appended last.
enum class AddType { Append, Join };

/// One step of the `TweenSequence` on the same object or above it. One-axis kinds keep their values in x, two-axis
/// kinds in x and y, `Color` in x, y, z, w as red, green, blue, alpha.
class SequenceAnimation : public engine::Component {
public:
    ::AddType AddType = ::AddType::Append;
    TweenType AnimationType = TweenType::Move;
    /// The object whose transform, graphic, canvas group, image, layout element or slider the step animates.
    engine::Handle<engine::GameObject> Target;
    glm::vec4 ToValue{0};
    /// Ends at the value `ToTarget` holds when the step is built.
    bool UseToTarget = false;
    engine::Handle<engine::GameObject> ToTarget;
    /// Starts at `FromValue` rather than at the target's value.
    bool UseFromValue = false;
    glm::vec4 FromValue{0};
    /// `DurationOrSpeed` is units (degrees, for rotations) a second rather than seconds.
    bool SpeedBased = false;
    float DurationOrSpeed = 1;
    float Delay = 0;
    engine::Ease Ease = engine::Ease::OutQuad;
    int Loops = 1;
    engine::LoopType LoopType = engine::LoopType::Restart;
    /// Whole numbers only, for the positions, sizes and slider values.
    bool Snapping = false;
    engine::Delegate<> OnPlay;
    engine::Delegate<> OnUpdate;
    engine::Delegate<> OnComplete;

    /// Puts the target at the step's start (its end, when `reverse`) and makes the tween to the other end; none when
    /// the target lacks what the kind animates.
    std::optional<engine::Tween> CreateTween(bool reverse);
    /// Writes `FromValue` into the target.
    void ApplyFromValue();

    /// The turn between two sets of Euler angles in degrees, each axis the short way round.
    static float GetEulerAnglesAngle(glm::vec3 euler1, glm::vec3 euler2);
};

/// Plays the `SequenceAnimation` steps on its object and below it, in tree order (one step a node), as one
/// sequence, forward or mirrored.
class TweenSequence : public engine::Component {
public:
    bool m_PlayOnAwake = false;
    float m_Delay = 0;
    engine::Ease m_Ease = engine::Ease::OutQuad;
    int m_Loops = 1;
    engine::LoopType m_LoopType = engine::LoopType::Restart;
    bool m_IgnoreTimeScale = false;
    engine::Delegate<> m_OnPlay;
    engine::Delegate<> m_OnUpdate;
    engine::Delegate<> m_OnComplete;

    /// Puts every step that has a start value at it.
    void InitTween();
    /// The sequence of the steps (last to first, each backwards, when `reverse`), not yet played; none without
    /// steps.
    std::optional<engine::Sequence> CreateTween(bool reverse);
    /// Builds and plays a new sequence; one still running goes on.
    std::optional<engine::Tween> PlayTween();
    void Play() { PlayTween(); }
    std::optional<engine::Tween> RewindTween();
    void Rewind() { RewindTween(); }
    /// Jumps the last sequence to its end, with or without its callbacks.
    void CompleteTween(bool withCallback);
    void KillTween();

    const std::optional<engine::Tween>& CurrentTween() const { return m_Tween; }

    void Awake() override;

private:
    std::optional<engine::Tween> m_Tween;
};

namespace engine {
template <>
struct EnumNames<TweenType> {
    static constexpr std::pair<std::string_view, TweenType> values[] = {
        {"Move", TweenType::Move},
        {"MoveX", TweenType::MoveX},
        {"MoveY", TweenType::MoveY},
        {"MoveZ", TweenType::MoveZ},
        {"LocalMove", TweenType::LocalMove},
        {"LocalMoveX", TweenType::LocalMoveX},
        {"LocalMoveY", TweenType::LocalMoveY},
        {"LocalMoveZ", TweenType::LocalMoveZ},
        {"Scale", TweenType::Scale},
        {"ScaleX", TweenType::ScaleX},
        {"ScaleY", TweenType::ScaleY},
        {"ScaleZ", TweenType::ScaleZ},
        {"Rotate", TweenType::Rotate},
        {"LocalRotate", TweenType::LocalRotate},
        {"AnchorPos", TweenType::AnchorPos},
        {"AnchorPosX", TweenType::AnchorPosX},
        {"AnchorPosY", TweenType::AnchorPosY},
        {"AnchorPosZ", TweenType::AnchorPosZ},
        {"AnchorPos3D", TweenType::AnchorPos3D},
        {"Color", TweenType::Color},
        {"Fade", TweenType::Fade},
        {"CanvasGroupFade", TweenType::CanvasGroupFade},
        {"FillAmount", TweenType::FillAmount},
        {"FlexibleSize", TweenType::FlexibleSize},
        {"MinSize", TweenType::MinSize},
        {"PreferredSize", TweenType::PreferredSize},
        {"SizeDelta", TweenType::SizeDelta},
        {"Value", TweenType::Value},
    };
};
template <>
struct EnumNames<AddType> {
    static constexpr std::pair<std::string_view, AddType> values[] = {{"Append", AddType::Append},
                                                                      {"Join", AddType::Join}};
};
template <>
struct EnumNames<Ease> {
    static constexpr std::pair<std::string_view, Ease> values[] = {
        {"Linear", Ease::Linear},         {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},   {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic},
        {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
    };
};
template <>
struct EnumNames<LoopType> {
    static constexpr std::pair<std::string_view, LoopType> values[] = {
        {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}};
};
} // namespace engine
