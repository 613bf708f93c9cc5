// A save slot as the game reads it at start-up: the first byte picks the map and whether the file is stored
// deflated, the rest is the file. Every record the services read back is then taken out of the map.

#include "novel/state/Deflate.h"
#include "novel/state/StateMap.h"
#include "state/GlobalDataManager.h"
#include "story/services/QKCommonSettingsService.h"
#include "story/state/SlotFiles.h"
#include "story/ui/QKUIManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

template <class Map, class... Records>
void ReadSlot(std::string_view file, bool binary) {
    Map map;
    try {
        const auto json = novel::Json::parse(DecodeSlot(file, binary));
        if (json.is_null())
            return;
        map.FromJson(json);
        map.OnAfterDeserialize();
    } catch (const novel::Json::exception&) {
        return;
    } catch (const novel::InflateError&) {
        return;
    }
    // A record that does not read as its type throws; the state service then sets the slot aside.
    try {
        (map.template GetState<Records>(), ...);
    } catch (const novel::Json::exception&) {
    }
    map.ToJson().dump();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool binary = data[0] & 1;
    switch ((data[0] >> 1) % 3) {
    case 0:
        ReadSlot<novel::SettingsStateMap, QKUIManager::Settings, QKCommonSettingsService::Settings>(file, binary);
        break;
    case 1: ReadSlot<novel::GlobalStateMap, GlobalDataRecord>(file, binary); break;
    default: ReadSlot<novel::GameStateMap>(file, binary); break;
    }
    return 0;
}
