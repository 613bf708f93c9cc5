/*
 * Moves the shared progress record between memory and the global state map, wrapped in a
 * GlobalDataRecord that is written as JSON null when it holds no record.
 */
#include "state/GlobalDataManager.h"

void to_json(nlohmann::ordered_json& json, const GlobalDataRecord& record) {
    if (record.data)
        to_json(json, *record.data);
    else
        json = nullptr;
}

// Anything but an object, null included, keeps the constructor values of the fresh record, so data
// is set after every read.
void from_json(const nlohmann::ordered_json& json, GlobalDataRecord& record) {
    record.data = std::make_shared<GlobalData>();
    if (json.is_object())
        from_json(json, *record.data);
}

void GlobalDataManager::SaveServiceState(novel::GlobalStateMap& map) {
    if (auto record = GlobalData::SharedInstance())
        map.SetState(GlobalDataRecord{record});
}

engine::Task<> GlobalDataManager::LoadServiceState(const novel::GlobalStateMap& map) {
    std::shared_ptr<GlobalData> record;
    if (auto stored = map.GetState<GlobalDataRecord>()) {
        record = stored->data;
    } else {
        record = std::make_shared<GlobalData>();
        // Set before CheckNewGame, so that code running inside that call already finds this record
        // as the shared instance.
        GlobalData::SetInstance(record);
        record->CheckNewGame();
    }
    GlobalData::SetInstance(record);
    record->Setup();
    co_return;
}
