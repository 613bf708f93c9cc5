#pragma once

#include "core/PropValue.h"
#include "state/Dates.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

/// How stamina regenerates. The set-up fills it from the tuning constants and the growth stats.
struct LiveTokenConfig {
    /// Regeneration stops at this value.
    int maxToken = 20;
    /// Seconds per regenerated point.
    int timeInterval = 3600;
    /// Points that may be regenerated per trusted business day.
    int tokenLimit = 25;
    int timerIntervalSec = 60;
};

/// Regenerates one point of a value per interval below the ceiling, within a daily budget. Points are credited
/// in whole intervals from `lastRecoverTime`, so the time toward the next point is kept. At most one pending
/// wait, sized to the next point.
class LiveTokenManager {
public:
    LiveTokenManager() = default;
    ~LiveTokenManager();
    LiveTokenManager(const LiveTokenManager&) = delete;
    LiveTokenManager& operator=(const LiveTokenManager&) = delete;

    /// Follows `value` from now on (without calling back at once); a new manager starts its day's budget now.
    void Init(LiveTokenConfig config, IntPropValue& value);
    bool Started() const { return started; }
    void SetStarted(bool start);

    /// Credits what is due at `now` (local time).
    void Update(engine::DateTime now);
    /// Update at the trusted local now (the device's while no trusted time is known), then restart the wait.
    void ForceUpdate();
    void ResetTokenLimit();
    /// Time until the next point, or none while nothing can regenerate.
    std::optional<engine::Ticks> GetNextRecoverDelay(engine::DateTime now) const;

    /// Local time from which the next point is counted; the minimum date in a new manager.
    engine::DateTime lastRecoverTime;
    /// Points that may still be regenerated today.
    int currentTokenLimit = 0;
    std::optional<LiveTokenConfig> config;

    friend void to_json(nlohmann::ordered_json& json, const LiveTokenManager& manager);
    friend void from_json(const nlohmann::ordered_json& json, LiveTokenManager& manager);

private:
    void startTimer();
    void stopTimer();
    void onTimer();
    void onPropValueChanged(int newValue);

    IntPropValue* propValue = nullptr;
    bool started = false;
    bool mutePropListener = false;
    std::optional<std::uint64_t> timer;
};
