#pragma once

#include "novel/services/Service.h"
#include "novel/state/StateMap.h"

/// A game-map service with nothing of its own: saving puts the (empty) object in the game map, and reading it back
/// is not supported. No start-up creates it.
class RuntimeSlotData : public novel::IService, public novel::IGameStatefulService {
public:
    static constexpr std::string_view StateKey = "RuntimeSlotData";

    void SaveServiceState(novel::GameStateMap& map) override { map.SetState(*this); }
    /// Always fails: the record holds nothing to restore.
    engine::Task<> LoadServiceState(const novel::GameStateMap& map) override;
};

void to_json(novel::Json& json, const RuntimeSlotData&);
void from_json(const novel::Json& json, RuntimeSlotData&);
