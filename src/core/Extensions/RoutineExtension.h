#pragma once

#include <chrono>

/// Timed waits shared by every flow: one duration object per whole millisecond, made on first request, to hand to
/// `engine::Delay`.
namespace RoutineExtension {

/// `second` × 1000 in single precision, rounded to whole milliseconds with halves going to the even neighbour.
const std::chrono::milliseconds& GetPooledSecondsWait(float second);
const std::chrono::milliseconds& GetPooledSecondsWait(int millisecond);

} // namespace RoutineExtension
