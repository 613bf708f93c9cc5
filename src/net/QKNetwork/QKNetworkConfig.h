#pragma once

#include "core/Utils/Storage/Record.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace QKNetwork {

enum class ClientPlatform { Mobile = 0, Desktop = 1, WebGL = 2 };

/// The platform word sent with every API request.
std::string_view PlatformName(ClientPlatform platform);

/// One candidate configuration of the asset "Config/QKNetworkConfig".
struct NetworkConfigItem {
    std::string configName;
    bool isProduction = false;
    /// For tests: send another platform's word than the build's own.
    bool useCustomPlatformHeader = false;
    ClientPlatform overrideClientPlatformHeader = ClientPlatform::Mobile;
    /// Without a trailing "/": addresses append "/" and a path.
    std::string apiServerRootUrl;
    std::string cosBaseUrl;

    static constexpr auto Fields() {
        using I = NetworkConfigItem;
        return std::tuple{Utils::Member("configName", &I::configName),
                          Utils::Member("isProduction", &I::isProduction),
                          Utils::Member("useCustomPlatformHeader", &I::useCustomPlatformHeader),
                          Utils::Member("overrideClientPlatformHeader", &I::overrideClientPlatformHeader),
                          Utils::Member("apiServerRootUrl", &I::apiServerRootUrl),
                          Utils::Member("cosBaseUrl", &I::cosBaseUrl)};
    }
};

struct QKNetworkConfigRuntime {
    std::string playerPlatform;
    std::string apiServerRootUrl;
    std::string apiServerBaseUrl;
    std::string cosBaseUrl;
};

struct QKNetworkConfigAsset {
    std::string activeConfigName;
    std::vector<NetworkConfigItem> configs;

    /// The item named active, else the first production item; nothing (and an error logged) when neither exists.
    std::optional<QKNetworkConfigRuntime> BuildRuntime() const;
    std::vector<std::string> GetConfigNames() const;
    bool IsSelectingNoneProductionConfig() const;

    static constexpr auto Fields() {
        return std::tuple{Utils::Member("activeConfigName", &QKNetworkConfigAsset::activeConfigName),
                          Utils::Member("configs", &QKNetworkConfigAsset::configs)};
    }
};

/// The runtime configuration of the process, set once at start-up. Reading it before then throws
/// `std::logic_error`, which the request paths turn into a failed operation.
class QKNetworkConfig {
public:
    struct CustomHeaders {
        static constexpr std::string_view PlayerUidHeader = "x-player-uid";
        static constexpr std::string_view PlatformHeader = "x-player-platform";
    };

    static void Init(std::optional<QKNetworkConfigRuntime> runtime);
    /// Counts the calls of `Init`, so that what was built on an earlier configuration can tell.
    static int Generation();
    static const std::string& PlayerPlatform();
    static const std::string& ApiServerRootUrl();
    static const std::string& ApiServerBaseUrl();
    static const std::string& CosBaseUrl();

private:
    static const QKNetworkConfigRuntime& Runtime();
};

/// Where the time sources ask, and the port NTP speaks on: settings, so that tests and plays stay on loopback.
struct NetworkTimeSettings {
    std::vector<std::string> chinaNtpServers;
    std::vector<std::string> globalNtpServers;
    int ntpPort = 123;
    std::string timeServerUrl;
    std::string chinaSearchPageUrl;
    std::string globalSearchPageUrl;

    /// From the settings "network.*", with loopback defaults.
    static NetworkTimeSettings FromSettings();
};

} // namespace QKNetwork
