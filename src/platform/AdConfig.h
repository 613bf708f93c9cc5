#pragma once

#include <string>
#include <string_view>

namespace PlatformConfig {

/// The ad network's registration as the build ships it, in the asset "Config/AdConfig". The application key is
/// a secret, so it comes from the setting "ads.appKey" unless the asset names one.
struct AdConfig {
    std::string appId;
    std::string appKey;
    std::string rewardAdId;
    int gdprLevel = 0;
    // Optional.
    std::string channel;
    bool enableDebugLog = false;

    /// A field the text leaves out keeps its default. Throws naming `source` for text that is no such object.
    static AdConfig Parse(std::string_view text, std::string_view source = "Config/AdConfig");
    /// The shipped asset; the defaults when the build has none.
    static AdConfig Load();
};

} // namespace PlatformConfig
