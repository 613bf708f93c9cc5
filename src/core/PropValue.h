#pragma once

#include "core/Listener.h"
#include "core/Utils/Storage/Record.h"

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

/// A value that screens show live: its listeners hear every change. A change made by a listener while a
/// notification runs is stored but not announced. Saved as an object with the single member "myValue".
template <class T>
class PropValue {
public:
    using ValueListener = Listener<void(T)>;

    virtual ~PropValue() = default;

    virtual T Value() const = 0;
    /// Stores a different value and notifies, unless inside `SilentSet`. The same value changes nothing.
    void SetValue(T value) {
        if (value == Value())
            return;
        Store(value);
        if (!silent)
            CallEvents(value);
    }
    operator T() const { return Value(); }

    /// Appends the listener; with `forceCall` it is also called at once with the current value.
    void AddListener(ValueListener listener, bool forceCall = false) {
        onValueChanged.push_back(listener);
        if (forceCall)
            listener(Value());
    }
    /// Removes the last-added listener equal to `listener`.
    void RemoveListener(const ValueListener& listener) {
        for (auto it = onValueChanged.rbegin(); it != onValueChanged.rend(); ++it)
            if (*it == listener) {
                onValueChanged.erase(std::next(it).base());
                return;
            }
    }
    void ClearAllListener() { onValueChanged.clear(); }

    /// Calls the listeners as they stand now, in order. A listener that throws stops the rest; its error goes on.
    void CallEvents(T val) {
        if (guard)
            return;
        guard = true;
        struct Unguard {
            bool& guard;
            ~Unguard() { guard = false; }
        } unguard{guard};
        const auto listeners = onValueChanged;
        for (const auto& listener : listeners)
            if (listener)
                listener(val);
    }
    void SilentSet(T value) {
        const bool wasSilent = std::exchange(silent, true);
        struct Restore {
            bool& silent;
            bool was;
            ~Restore() { silent = was; }
        } restore{silent, wasSilent};
        SetValue(value);
    }
    /// Announces the current value, changed or not.
    void ForceNotify() { CallEvents(Value()); }

    static constexpr auto Fields() { return std::tuple{Utils::Member("myValue", &PropValue::myValue)}; }

protected:
    virtual void Store(T value) = 0;

    std::vector<ValueListener> onValueChanged;
    T myValue{};
    bool guard = false;
    bool silent = false;
};

/// A number kept as its value minus a fixed offset, in memory and in the save, so the plain number shows nowhere.
/// Read a save back with the offset it was written with. Arithmetic wraps.
class IntPropValue : public PropValue<int> {
public:
    explicit IntPropValue(int offset = 0, int value = 0) : offset(offset) { Store(value); }

    int Value() const override {
        return static_cast<int>(static_cast<std::uint32_t>(myValue) + static_cast<std::uint32_t>(offset));
    }
    int Offset() const { return offset; }
    /// The stored form, as the save holds it.
    int StoredValue() const { return myValue; }

private:
    int offset;

    void Store(int value) override {
        myValue = static_cast<int>(static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(offset));
    }
};

class BoolPropValue : public PropValue<bool> {
public:
    explicit BoolPropValue(bool value = false) { myValue = value; }
    bool Value() const override { return myValue; }

private:
    void Store(bool value) override { myValue = value; }
};
