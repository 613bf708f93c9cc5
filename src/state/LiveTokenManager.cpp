/*
 * Refills a token value over time, one point per interval, within the config's limits and a
 * remaining allowance. Init binds the config and the value, SetStarted switches recovery on, and a
 * one-shot timer then calls Update and schedules itself again. Changes made to the value from
 * elsewhere arrive through a listener, which reschedules the timer.
 */
#include "state/LiveTokenManager.h"

#include "state/GameTimer.h"
#include "state/JsonFields.h"
#include "state/PlatformGateway.h"
#include "state/PlatformTimeManager.h"

#include <algorithm>

// Both the timer callback and the listener hold this object's address, so they have to be gone
// before it is.
LiveTokenManager::~LiveTokenManager() {
    stopTimer();
    if (propValue)
        propValue->RemoveListener(IntPropValue::ValueListener(*this, &LiveTokenManager::onPropValueChanged));
}

void LiveTokenManager::Init(LiveTokenConfig newConfig, IntPropValue& value) {
    if (propValue)
        propValue->RemoveListener(IntPropValue::ValueListener(*this, &LiveTokenManager::onPropValueChanged));
    config = newConfig;
    propValue = &value;
    propValue->AddListener(IntPropValue::ValueListener(*this, &LiveTokenManager::onPropValueChanged));
    // A minimum date means recovery has never begun, so the clock and the allowance start fresh; a
    // loaded state keeps its own.
    if (Dates::IsMin(lastRecoverTime)) {
        lastRecoverTime = Dates::LocalNow();
        currentTokenLimit = config->tokenLimit;
    }
    if (started)
        startTimer();
}

void LiveTokenManager::SetStarted(bool start) {
    if (start == started)
        return;
    started = start;
    if (started)
        startTimer();
    else
        stopTimer();
}

void LiveTokenManager::Update(engine::DateTime now) {
    if (!started || !config || !propValue)
        return;
    const int value = propValue->Value();
    if (value >= config->maxToken) {
        // Each update at the cap moves the start forward, so the time before it earns nothing
        // later.
        lastRecoverTime = now;
        return;
    }
    if (currentTokenLimit <= 0)
        return;
    if (Dates::IsMin(lastRecoverTime))
        lastRecoverTime = now;
    const engine::Ticks interval = std::chrono::seconds(config->timeInterval);
    const auto due = interval.count() > 0 ? (now - lastRecoverTime) / interval : 0;
    if (due <= 0)
        return;
    // The count of due intervals is cut to maxToken while still 64 bits wide, so a very long
    // absence cannot overflow the int.
    const int points = std::min({static_cast<int>(std::min<std::int64_t>(due, config->maxToken)),
                                 config->maxToken - value, currentTokenLimit, config->tokenLimit - value});
    if (points <= 0)
        return;
    // SetValue notifies our own listener, which would reschedule from a start time not yet moved.
    // The flag is lowered on an exception too, or later changes would go unheard.
    mutePropListener = true;
    try {
        propValue->SetValue(value + points);
    } catch (...) {
        mutePropListener = false;
        throw;
    }
    mutePropListener = false;
    currentTokenLimit -= points;
    // Moves by the intervals paid and not to now: with 1800 seconds each, 4000 elapsed and two
    // points given, 400 seconds still count toward the next.
    lastRecoverTime = lastRecoverTime + points * interval;
}

void LiveTokenManager::ForceUpdate() {
    engine::DateTime now;
    if (auto* gateway = IPlatformGateway::Current())
        if (auto* clock = gateway->GetTimeManager())
            now = clock->TrustedLocalNow();
    if (Dates::IsMin(now))
        now = Dates::LocalNow();
    Update(now);
    startTimer();
}

void LiveTokenManager::ResetTokenLimit() {
    if (!config)
        return;
    // Update leaves the start time alone while the allowance is spent below the cap, so intervals
    // gathered meanwhile can be paid by the update that follows.
    currentTokenLimit = config->tokenLimit;
    ForceUpdate();
}

// No value means there is nothing to wait for; zero means a point is already due.
std::optional<engine::Ticks> LiveTokenManager::GetNextRecoverDelay(engine::DateTime now) const {
    if (!started || !config || !propValue || propValue->Value() >= config->maxToken || currentTokenLimit <= 0)
        return std::nullopt;
    const engine::DateTime next = lastRecoverTime + std::chrono::seconds(config->timeInterval);
    if (Dates::IsMin(lastRecoverTime) || next <= now)
        return engine::Ticks::zero();
    return next - now;
}

void LiveTokenManager::startTimer() {
    stopTimer();
    if (!started || !config || !propValue)
        return;
    if (const auto delay = GetNextRecoverDelay(Dates::LocalNow()))
        timer = IGameTimer::Current().Schedule(*delay, [this] { onTimer(); });
}

void LiveTokenManager::onTimer() {
    // This timer has already fired, so its handle is dropped before startTimer, which would
    // otherwise cancel it.
    timer.reset();
    Update(Dates::LocalNow());
    startTimer();
}

void LiveTokenManager::stopTimer() {
    if (timer)
        IGameTimer::Current().Cancel(*timer);
    timer.reset();
}

void LiveTokenManager::onPropValueChanged(int newValue) {
    if (mutePropListener || !started)
        return;
    if (config && newValue >= config->maxToken)
        lastRecoverTime = Dates::LocalNow();
    startTimer();
}

void to_json(nlohmann::ordered_json& json, const LiveTokenManager& manager) {
    json = nlohmann::ordered_json::object();
    json["lastRecoverTime"] = JsonFields::WriteDate(manager.lastRecoverTime);
    json["currentTokenLimit"] = manager.currentTokenLimit;
}

// The config and the bound value are not stored, so Init has to supply them before recovery can
// run.
void from_json(const nlohmann::ordered_json& json, LiveTokenManager& manager) {
    JsonFields::Read(json, "lastRecoverTime", manager.lastRecoverTime);
    JsonFields::Read(json, "currentTokenLimit", manager.currentTokenLimit);
}
