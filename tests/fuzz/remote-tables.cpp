// A table downloaded from the content storage, read the way the game keeps it: the first byte picks the table,
// the rest is its JSON text. A text that cannot be read is refused with an exception and the old table stays.

#include "net/QKNetwork/RemoteResources/RemoteTables.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

namespace {

using namespace QKNetwork::RemoteResources;

template <class Table>
void ReadTable(std::string_view text) {
    try {
        const auto table = Utils::FromJson<Table>(text);
        if constexpr (requires { table.Details(); })
            for (const auto& [uid, entry] : table.Details())
                entry.RemotePath();
        Utils::ToJson(table);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0: ReadTable<UgcStoryIndexTable>(text); break;
    case 1: ReadTable<UgcStorySortRefTable>(text); break;
    case 2: ReadTable<CreatorLeaderboard>(text); break;
    case 3: ReadTable<MobilePlayerLeaderboard>(text); break;
    default: ReadTable<SteamPlayerLeaderboard>(text); break;
    }
    return 0;
}
