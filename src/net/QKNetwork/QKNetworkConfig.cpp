/*
 * Holds the network configuration of the process and derives it from the asset. BuildRuntime picks
 * one item and composes its addresses, Init stores the result, and the getters read it through
 * Runtime, which throws while nothing is stored. The time sources' addresses take a separate path:
 * FromSettings reads them from the engine settings and needs no Init.
 */
#include "net/QKNetwork/QKNetworkConfig.h"

#include "engine/Log.h"
#include "engine/io/Settings.h"

#include <sstream>
#include <stdexcept>

namespace QKNetwork {
namespace {

std::optional<QKNetworkConfigRuntime> runtime;
int generation = 0;

// Drops empty items but does not trim: "a,,b" gives "a" and "b", while "a, b" keeps the space
// before "b".
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty())
            items.push_back(item);
    return items;
}

} // namespace

std::string_view PlatformName(ClientPlatform platform) {
    switch (platform) {
    case ClientPlatform::Desktop: return "desktop";
    case ClientPlatform::WebGL: return "webgl";
    case ClientPlatform::Mobile: break;
    }
    // Serves Mobile and also any number outside the enum.
    return "mobile";
}

std::optional<QKNetworkConfigRuntime> QKNetworkConfigAsset::BuildRuntime() const {
    const NetworkConfigItem* chosen = nullptr;
    // The first item of that name wins, production or not; later duplicates are ignored.
    for (const auto& item : configs)
        if (!chosen && item.configName == activeConfigName)
            chosen = &item;
    // Runs to effect only when no name matched, because `chosen` is then still null.
    for (const auto& item : configs)
        if (!chosen && item.isProduction)
            chosen = &item;
    if (!chosen) {
        engine::Log::Error("QKNetworkConfigAsset: 没有选中有效的网络配置");
        return std::nullopt;
    }
    // The override counts only with its flag set; otherwise the word is "mobile".
    const auto platform =
        chosen->useCustomPlatformHeader ? chosen->overrideClientPlatformHeader : ClientPlatform::Mobile;
    return QKNetworkConfigRuntime{std::string(PlatformName(platform)), chosen->apiServerRootUrl,
                                  chosen->apiServerRootUrl + "/api/v1/vrellin", chosen->cosBaseUrl};
}

std::vector<std::string> QKNetworkConfigAsset::GetConfigNames() const {
    std::vector<std::string> names;
    for (const auto& item : configs)
        if (!item.configName.empty())
            names.push_back(item.configName);
    return names;
}

// Judges the first item with the active name. If none has it, the answer is true.
bool QKNetworkConfigAsset::IsSelectingNoneProductionConfig() const {
    for (const auto& item : configs)
        if (item.configName == activeConfigName)
            return !item.isProduction;
    return true;
}

// Passing nothing clears the configuration, and the getters throw again. The count grows in that
// case too, so QKApiRoutes::Get does not go on using routes built earlier.
void QKNetworkConfig::Init(std::optional<QKNetworkConfigRuntime> value) {
    runtime = std::move(value);
    ++generation;
}

int QKNetworkConfig::Generation() {
    return generation;
}

// The getters hand out references into this object, so they must not be kept across the next Init.
const QKNetworkConfigRuntime& QKNetworkConfig::Runtime() {
    if (!runtime)
        throw std::logic_error("the network configuration is not set");
    return *runtime;
}

const std::string& QKNetworkConfig::PlayerPlatform() {
    return Runtime().playerPlatform;
}
const std::string& QKNetworkConfig::ApiServerRootUrl() {
    return Runtime().apiServerRootUrl;
}
const std::string& QKNetworkConfig::ApiServerBaseUrl() {
    return Runtime().apiServerBaseUrl;
}
const std::string& QKNetworkConfig::CosBaseUrl() {
    return Runtime().cosBaseUrl;
}

// Reads the settings afresh at each call; a provider made earlier keeps the values it was given.
NetworkTimeSettings NetworkTimeSettings::FromSettings() {
    const auto& settings = engine::Settings::Instance();
    NetworkTimeSettings made;
    made.chinaNtpServers =
        SplitList(settings.GetString("network.ntpServersChina", "127.0.0.1,127.0.0.2,127.0.0.3,localhost"));
    made.globalNtpServers =
        SplitList(settings.GetString("network.ntpServersGlobal", "127.0.0.4,localhost,127.0.0.5,127.0.0.6"));
    // 123, the standard NTP port, applies when the setting yields no number; a fraction is cut
    // off.
    made.ntpPort = static_cast<int>(settings.GetNumber("network.ntpPort").value_or(123));
    made.timeServerUrl = settings.GetString("network.timeServerUrl", "http://127.0.0.1:8750/utc");
    made.chinaSearchPageUrl = settings.GetString("network.searchPageChina", "http://127.0.0.1:8750/");
    made.globalSearchPageUrl = settings.GetString("network.searchPageGlobal", "http://127.0.0.1:8750/");
    return made;
}

} // namespace QKNetwork
