#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

/// An int that screens show live, kept as its value minus a fixed per-field offset so that the plain number is
/// neither in memory nor in the save. Saved as {"myValue": value - offset}.
class IntPropValue {
public:
    using Listener = std::function<void(int)>;

    /// Holds the stored number 0, so its value is the offset until it is set.
    explicit IntPropValue(int offset) : offset(offset), myValue(0) {}

    int Value() const {
        return static_cast<int>(static_cast<std::uint32_t>(myValue) + static_cast<std::uint32_t>(offset));
    }
    /// Notifies the listeners unless the value is unchanged or a notification of it is running.
    void SetValue(int value);
    void SilentSet(int value);
    void ForceNotify() { callEvents(Value()); }

    /// `owner` names the listener for its removal.
    void AddListener(const void* owner, Listener listener, bool forceCall = false);
    void RemoveListener(const void* owner);
    void ClearAllListener() { listeners.clear(); }

    int StoredNumber() const { return myValue; }
    void SetStoredNumber(int stored) { myValue = stored; }

    friend void to_json(nlohmann::ordered_json& json, const IntPropValue& value) {
        json = {{"myValue", value.myValue}};
    }

private:
    static int wrap(int value, int offset) {
        return static_cast<int>(static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(offset));
    }
    void callEvents(int value);

    int offset;
    int myValue;
    bool guard = false;
    bool silent = false;
    std::vector<std::pair<const void*, Listener>> listeners;
};
