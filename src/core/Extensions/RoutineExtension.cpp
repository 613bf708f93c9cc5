#include "core/Extensions/RoutineExtension.h"

#include <cmath>
#include <map>

namespace RoutineExtension {

const std::chrono::milliseconds& GetPooledSecondsWait(float second) {
    const float milliseconds = second * 1000.0f;
    return GetPooledSecondsWait(static_cast<int>(std::nearbyint(milliseconds)));
}

const std::chrono::milliseconds& GetPooledSecondsWait(int millisecond) {
    static std::map<int, std::chrono::milliseconds> waits;
    return waits.try_emplace(millisecond, millisecond).first->second;
}

} // namespace RoutineExtension
