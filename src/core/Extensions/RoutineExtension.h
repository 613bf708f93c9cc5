#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <chrono>
#include <functional>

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

/// Routines that belong to a behaviour: they end with it.
namespace RoutineExtensions {

/// A routine is handed the token that is cancelled when its owner goes, for its waits to take.
using Routine = std::function<engine::Task<>(engine::CancellationToken)>;

/// Starts `routine` as a flow of `bh`, or of the root behaviour when `bh` is null, and answers it. Once the owner is
/// destroyed the routine's waits throw `Cancelled`. Throws std::logic_error when no owner is given and no root
/// behaviour is awake.
engine::Task<> SC(Routine routine, engine::Component* bh = nullptr);

/// The behaviour that runs the routines given no owner: the root behaviour names itself when it wakes.
void SetRootBehaviour(engine::Component& root);

} // namespace RoutineExtensions
