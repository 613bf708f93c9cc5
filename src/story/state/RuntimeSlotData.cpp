/*
 * Saves as an empty object and refuses to load.
 */
#include "story/state/RuntimeSlotData.h"

#include <stdexcept>

engine::Task<> RuntimeSlotData::LoadServiceState(const novel::GameStateMap&) {
    throw std::logic_error("RuntimeSlotData: loading its state is not implemented");
    // Never reached, but it makes the function a coroutine, as its Task result needs.
    co_return;
}

void to_json(novel::Json& json, const RuntimeSlotData&) {
    json = novel::Json::object();
}

void from_json(const novel::Json&, RuntimeSlotData&) {}
