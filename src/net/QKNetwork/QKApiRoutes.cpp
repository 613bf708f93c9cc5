/*
 * Builds the addresses of the API. ParseTemplate cuts a path template into fixed segments and
 * slots, the route templates fill the slots through EscapePathSegment, and QKApiRoutes::Get keeps
 * one set of routes per network configuration.
 */
#include "net/QKNetwork/QKApiRoutes.h"

#include <memory>

namespace QKNetwork {

std::string EscapePathSegment(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        // Where char is signed, a byte such as 0xE5 would be negative and index outside `hex`. As
        // unsigned it gives hex[14] and hex[5], so "%E5".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0xF];
        }
    }
    // A segment of dots alone would still step up the path.
    if (escaped == "." || escaped == "..")
        escaped = escaped == "." ? "%2E" : "%2E%2E";
    return escaped;
}

ApiRouteSlot QKApiPathParams::Resolve(std::string_view token) {
    if (token == PathParamPlayerUid)
        return ApiRouteSlot::PlayerUid;
    if (token == PathParamStoryUid)
        return ApiRouteSlot::StoryUid;
    return ApiRouteSlot::None;
}

std::vector<TemplateToken> ParseTemplate(std::string_view templatePath) {
    std::vector<TemplateToken> tokens;
    if (templatePath.empty())
        return tokens;
    std::size_t start = 0;
    while (true) {
        const auto end = templatePath.find('/', start);
        const auto segment = templatePath.substr(start, end == std::string_view::npos ? end : end - start);
        const bool slot = segment.starts_with(':');
        // The colon stays in the token, since Resolve compares with it. "players/:playerUid/stats"
        // gives three tokens, the middle one a slot; an unknown name is still a slot, of type
        // None.
        tokens.push_back({std::string(segment), slot, slot ? QKApiPathParams::Resolve(segment) : ApiRouteSlot::None});
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return tokens;
}

QKApiRoutes& QKApiRoutes::Get() {
    // The game configures the network once; a new configuration (as tests make) gets new addresses.
    static std::unique_ptr<QKApiRoutes> routes;
    // Below any generation, which counts up from 0.
    static int builtFor = -1;
    if (!routes || builtFor != QKNetworkConfig::Generation()) {
        // Destroys the former routes, so references into them must not be kept across
        // QKNetworkConfig::Init.
        routes = std::make_unique<QKApiRoutes>();
        builtFor = QKNetworkConfig::Generation();
    }
    return *routes;
}

} // namespace QKNetwork
