// A player-made puzzle's "main.zuro", from the puzzle folders or a download: Base64 of raw Deflate of its JSON.
// A file that cannot be read throws; one that reads must write out and read back the same.

#include "state/Ugc/PersistentUgcInfo.h"
#include "state/Ugc/UgcFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<PersistentUgcInfo> info;
    try {
        info = DecodeUgcFile(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;
    }
    if (!info)
        return 0;
    const auto json = UgcInfoToJson(*info);
    if (UgcInfoToJson(*DecodeUgcFile(EncodeUgcFile(json.dump()))) != json)
        std::abort();
    return 0;
}
