#pragma once

#include "net/QKNetwork/QKNetworkConfig.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QKNetwork {

/// The value as one path segment: every byte outside RFC 3986's unreserved set percent-encoded, so that "/", "?",
/// ".." and line breaks cannot change the address.
std::string EscapePathSegment(std::string_view value);

enum class ApiRouteSlot { None = 0, PlayerUid = 1, StoryUid = 2 };

struct QKApiPathParams {
    static constexpr std::string_view PathParamPlayerUid = ":playerUid";
    static constexpr std::string_view PathParamStoryUid = ":storyUid";
    static ApiRouteSlot Resolve(std::string_view token);
};

struct TemplateToken {
    std::string token;
    bool isSlot = false;
    ApiRouteSlot slotType = ApiRouteSlot::None;
};

struct EmptyRouteArgs {
    std::string GetValue(ApiRouteSlot) const { return {}; }
};

/// The arguments of a route with one value, which fills every slot.
template <class Tag>
struct OneValueRouteArgs {
    std::optional<std::string> value;

    /// Throws std::invalid_argument when the value is absent.
    std::string GetValue(ApiRouteSlot) const {
        if (!value)
            throw std::invalid_argument("a route argument is absent");
        return *value;
    }
};

using LikeStoryRouteArgs = OneValueRouteArgs<struct LikeStoryTag>;
using PlayerStatsRouteArgs = OneValueRouteArgs<struct PlayerStatsTag>;
using SpecifiedPlayerRouteArgs = OneValueRouteArgs<struct SpecifiedPlayerTag>;
using PlayerClearZuroStageRouteArgs = OneValueRouteArgs<struct PlayerClearZuroStageTag>;
using ReportPlayerRouteArgs = OneValueRouteArgs<struct ReportPlayerTag>;
using PlayerFeedbackRouteArgs = OneValueRouteArgs<struct PlayerFeedbackTag>;

std::vector<TemplateToken> ParseTemplate(std::string_view templatePath);

/// A path under the API base (or the server root) whose ":name" segments are filled from the arguments. Built
/// addresses are remembered per argument value. Made only once the network configuration is set.
template <class Args>
class QKApiRouteTemplate {
public:
    QKApiRouteTemplate(std::string templatePath, bool useRootUrl)
        : templatePath(std::move(templatePath)),
          useRootUrl(useRootUrl),
          templateTokens(ParseTemplate(this->templatePath)) {
        for (const auto& token : templateTokens)
            if (token.isSlot)
                IsStatic = false;
        StaticPath = Prefix() + "/" + this->templatePath;
    }

    const std::string& TemplatePath() const { return templatePath; }
    std::string Prefix() const {
        return useRootUrl ? QKNetworkConfig::ApiServerRootUrl() : QKNetworkConfig::ApiServerBaseUrl();
    }

    const std::string& Build(const Args& args) {
        if (IsStatic || templateTokens.empty())
            return StaticPath;
        const std::string value = args.GetValue(ApiRouteSlot::None);
        if (const auto found = cacheUrls.find(value); found != cacheUrls.end())
            return found->second;
        std::string url = Prefix();
        for (const auto& token : templateTokens) {
            url += '/';
            url += token.isSlot ? EscapePathSegment(args.GetValue(token.slotType)) : token.token;
        }
        return cacheUrls.emplace(value, std::move(url)).first->second;
    }

    bool IsStatic = true;
    std::string StaticPath;

private:
    std::string templatePath;
    bool useRootUrl;
    std::vector<TemplateToken> templateTokens;
    std::unordered_map<std::string, std::string> cacheUrls;
};

/// The routes of the game's server, built on first use.
struct QKApiRoutes {
    static QKApiRoutes& Get();

    QKApiRouteTemplate<EmptyRouteArgs> Health{"healthz", true};
    QKApiRouteTemplate<EmptyRouteArgs> Players{"players", false};
    QKApiRouteTemplate<SpecifiedPlayerRouteArgs> SpecifiedPlayers{"players/:playerUid", false};
    QKApiRouteTemplate<PlayerClearZuroStageRouteArgs> PlayerClearUgcStage{"players/:playerUid/clear-soup", false};
    QKApiRouteTemplate<PlayerStatsRouteArgs> PlayerStats{"players/:playerUid/stats", false};
    QKApiRouteTemplate<ReportPlayerRouteArgs> ReportPlayer{"players/:playerUid/report", false};
    QKApiRouteTemplate<PlayerFeedbackRouteArgs> PlayerFeedback{"players/:playerUid/feedback", false};
    QKApiRouteTemplate<EmptyRouteArgs> StoryWrongAnswers{"stories/wrong-answers", false};
    QKApiRouteTemplate<EmptyRouteArgs> Creators{"ugc/creators", false};
    QKApiRouteTemplate<LikeStoryRouteArgs> LikeStory{"ugc/stories/:storyUid/like", false};
};

/// A path in the content storage; its address reads the configured base at each use.
struct QKCosRoute {
    std::string filePath;

    std::string Url() const { return QKNetworkConfig::CosBaseUrl() + "/" + filePath; }
    operator std::string() const { return Url(); }
};

} // namespace QKNetwork
