/*
 * Converts a puzzle's JSON text to published file content and back. Encoding deflates and then
 * applies Base64; decoding undoes the two in reverse order and parses through ParseOutsideJson, so
 * the size cap acts on the inflated text and the depth cap during parsing.
 */
#include "state/Ugc/UgcFile.h"

#include "core/Utils/Base64.h"
#include "core/Utils/Storage/Json.h"
#include "novel/state/Deflate.h"
#include "state/Ugc/PersistentUgcData.h"

#include <fmt/format.h>
#include <stdexcept>

std::string EncodeUgcFile(std::string_view json) {
    const std::string compressed = novel::DeflateRaw(json);
    return Utils::ToBase64({reinterpret_cast<const std::uint8_t*>(compressed.data()), compressed.size()});
}

std::shared_ptr<PersistentUgcInfo> DecodeUgcFile(std::string_view content) {
    const auto compressed = Utils::FromBase64(content);
    const std::string json = novel::InflateRaw({reinterpret_cast<const char*>(compressed.data()), compressed.size()},
                                               PersistentUgcData::MaxJsonBytes);
    return UgcInfoFromJson(ParseOutsideJson(json));
}

nlohmann::ordered_json ParseOutsideJson(std::string_view text) {
    const auto guard = [](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        if (depth > Utils::MaxDocumentDepth)
            throw std::invalid_argument(fmt::format("JSON nested deeper than {}", Utils::MaxDocumentDepth));
        // True keeps the value just parsed; false would make the parser drop it from the result.
        return true;
    };
    return nlohmann::ordered_json::parse(text, guard);
}
