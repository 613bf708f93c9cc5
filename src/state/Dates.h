#pragma once

#include "engine/Clock.h"
#include "engine/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

/// Dates as the progress record keeps them: the minimum date stands for "unknown" and survives every conversion,
/// and saved dates are ISO 8601 text that carries their kind.
namespace Dates {

/// The business day is the date at UTC+8: a new day starts at 16:00 UTC.
inline constexpr int BusinessDayOffsetHours = 8;

inline bool IsMin(const engine::DateTime& time) {
    return time.TicksCount() == 0;
}
inline engine::DateTime UtcNow() {
    return engine::Clocks::Device().UtcNow();
}
engine::DateTime LocalNow();
engine::DateTime ToLocal(const engine::DateTime& time);
engine::DateTime ToUtc(const engine::DateTime& time);
/// The same instant number with another kind, not shifted.
inline engine::DateTime WithKind(const engine::DateTime& time, engine::DateTimeKind kind) {
    return engine::DateTime(time.TicksCount(), kind);
}
inline engine::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return engine::DateTime(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Utc);
}
/// The calendar date of `utc` plus the offset, "yyyyMMdd".
std::string DayKey(const engine::DateTime& utc, int utcOffsetHours);

/// "Z" for UTC, the device's offset for local time, nothing when unspecified.
std::string ToIso(const engine::DateTime& time);
/// Reads what `ToIso` writes; a time written with an offset reads as local time.
std::optional<engine::DateTime> ParseIso(std::string_view text);

} // namespace Dates
