#pragma once

#include "engine/async/Scheduler.h"
#include "engine/scene/Component.h"

#include <chrono>

/// Timed waits shared by every flow: one duration object per whole millisecond, made on first request, to hand to
/// `engine::Delay`.
namespace RoutineExtension {

/// `second` × 1000 in single precision, rounded to whole milliseconds with halves going to the even neighbour.
const std::chrono::milliseconds& GetPooledSecondsWait(float second);
const std::chrono::milliseconds& GetPooledSecondsWait(int millisecond);
/// The same, for a flow of `behaviour`, which the wait does not need.
inline const std::chrono::milliseconds& GetPooledSecondsWait(const engine::Component&, float second) {
    return GetPooledSecondsWait(second);
}
inline const std::chrono::milliseconds& GetPooledSecondsWait(const engine::Component&, int millisecond) {
    return GetPooledSecondsWait(millisecond);
}

/// The phase to hand to `engine::Yield` to go on once the frame has been drawn.
inline constexpr engine::Phase SharedFrameEndWait = engine::Phase::EndOfFrame;
constexpr engine::Phase GetSharedFrameEndWait() {
    return SharedFrameEndWait;
}
constexpr engine::Phase GetSharedFrameEndWait(const engine::Component&) {
    return SharedFrameEndWait;
}

} // namespace RoutineExtension
