/*
 * Stores an integer in wrapped form and tells its listeners about changes, unless it is silent or
 * already notifying.
 */
#include "state/PropValue.h"

#include <algorithm>

void IntPropValue::SetValue(int value) {
    if (value == Value())
        return;
    myValue = wrap(value, offset);
    if (!silent)
        callEvents(value);
}

void IntPropValue::SilentSet(int value) {
    const bool was = silent;
    silent = true;
    SetValue(value);
    // Restores the earlier state, so a value that was already silent stays silent.
    silent = was;
}

void IntPropValue::AddListener(const void* owner, Listener listener, bool forceCall) {
    listeners.emplace_back(owner, listener);
    if (forceCall)
        listener(Value());
}

void IntPropValue::RemoveListener(const void* owner) {
    // Searches from the back, so an owner registered twice loses its latest listener first.
    const auto found =
        std::find_if(listeners.rbegin(), listeners.rend(), [owner](const auto& entry) { return entry.first == owner; });
    if (found != listeners.rend())
        listeners.erase(std::next(found).base());
}

void IntPropValue::callEvents(int value) {
    // A listener that sets the value again stores it, but starts no nested round of calls.
    if (guard)
        return;
    guard = true;
    // Iterates over a copy, so listeners may add or remove entries meanwhile.
    const auto current = listeners;
    try {
        for (const auto& [owner, listener] : current)
            listener(value);
    } catch (...) {
        guard = false;
        throw;
    }
    guard = false;
}
