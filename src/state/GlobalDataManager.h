#pragma once

#include "novel/services/Service.h"
#include "novel/state/StateMap.h"
#include "state/GlobalData.h"

#include <memory>
#include <string_view>

/// How the progress record sits in the global state map.
struct GlobalDataRecord {
    static constexpr std::string_view StateKey = "GlobalData";
    std::shared_ptr<GlobalData> data;
};

void to_json(nlohmann::ordered_json& json, const GlobalDataRecord& record);
/// Reads into a new record made by the constructor.
void from_json(const nlohmann::ordered_json& json, GlobalDataRecord& record);

/// Puts the progress record into the engine's global state and takes it out again: every load hands over the
/// stored record, or a new game when the state holds none, and runs the set-up on it.
class GlobalDataManager : public novel::IService, public novel::IGlobalStatefulService {
public:
    void SaveServiceState(novel::GlobalStateMap& map) override;
    engine::Task<> LoadServiceState(const novel::GlobalStateMap& map) override;
    void DestroyService() override { GlobalData::SetInstance(nullptr); }
};
