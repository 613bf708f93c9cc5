#pragma once

#include "engine/skeleton/AnimationState.h"

#include <string_view>

namespace story {

/// A posed character or prop: the skeleton and the tracks an appearance changes.
struct SkeletalPose {
    engine::Skeleton& skeleton;
    engine::AnimationState& state;
};

/// Track 1 carries the eyes, track 2 the mouth.
inline constexpr int EyesTrack = 1;
inline constexpr int MouthTrack = 2;

/// Applies a character's appearance: parts apart by "," and fields by ".". One field is an expression (a skin), "闭眼"
/// closes the eyes and "隐藏" means nothing; "s.SLOT.ATTACHMENT" sets a slot ("-" for none) and "a.TRACK.NAME.LOOP"
/// plays an animation. The status overlay "状态" goes at every change unless a part sets it again. A malformed part is
/// logged and skipped; a bad track or loop flag ends the change there.
void ApplyCharacterAppearance(SkeletalPose pose, std::string_view appearance);

/// Applies a prop's or background's appearance: a skin first, then "slot.SLOT.ATTACHMENT" and
/// "anime.NAME[.TRACK[.LOOP]]" parts.
void ApplyCommonAppearance(SkeletalPose pose, std::string_view appearance);

/// Sets the skin named `expression` unless it is already on, then blinks. An empty name changes nothing.
void ChangeExpression(SkeletalPose pose, std::string_view expression);
/// Blinks on track 1, going on from where a paused blink stands.
void BlinkEyes(SkeletalPose pose);
/// Closes the eyes on track 1 and holds them shut.
void CloseEyes(SkeletalPose pose);
/// Moves the mouth on track 2, going on from where a held one stands.
void Speak(SkeletalPose pose);
/// Holds the mouth on the first pose of speaking.
void Shutup(SkeletalPose pose);

/// True for a line that nobody says aloud: only full stops and ellipses, or a remark in brackets, half or full width.
bool IsSilentText(std::string_view text);

} // namespace story
