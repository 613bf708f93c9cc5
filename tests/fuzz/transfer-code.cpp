// A transfer code that a player pasted: the first byte picks the mobile code (Base64 of gzip of JSON) or the shared
// text with its enciphered record between markers. Neither may throw; what they read must make a usable puzzle.

#include "engine/Log.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "workshop/UGC/UgcTransferCode.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static engine::LogCapture quiet;
    const std::string_view code(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::shared_ptr<PersistentUgcInfo> info;
    if (data[0] & 1)
        UgcTransferCode::TryCreateUgcFromMobileTransferCode(code, info);
    else
        info = UgcTransferCode::ParseSharedCode(code);
    if (info) {
        UgcInfoToJson(*info);
        UgcTransferCode::GenerateMobileUgcTransferCode(*info);
    }
    quiet.Clear();
    return 0;
}
