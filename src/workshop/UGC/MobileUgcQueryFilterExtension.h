#pragma once

#include "net/QKNetwork/RemoteResources/RemoteTables.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Whether a published puzzle suits a player's language.
class IMobileUgcQueryFilterRule {
public:
    virtual ~IMobileUgcQueryFilterRule() = default;
    virtual bool Filter(const QKNetwork::RemoteResources::UgcStoryIndexTableEntry& entry) const = 0;
};

/// The workshop's language rule: a Chinese player sees the puzzles written in Chinese, everyone else all the others.
/// Locale tags are compared exactly, letter case included.
class MobileUgcQueryFilterExtension {
public:
    /// Puzzles in "zh-CN" or "zh-TW" only; a puzzle without a locale does not pass.
    class ZhMobileUgcQueryFilterRule : public IMobileUgcQueryFilterRule {
    public:
        const std::vector<std::string> acceptableLocales{"zh-CN", "zh-TW"};
        bool Filter(const QKNetwork::RemoteResources::UgcStoryIndexTableEntry& entry) const override;
    };
    /// Every puzzle that is not in "zh-CN" or "zh-TW", one without a locale included.
    class EnMobileUgcQueryFilterRule : public IMobileUgcQueryFilterRule {
    public:
        const std::vector<std::string> excludedLocales{"zh-CN", "zh-TW"};
        bool Filter(const QKNetwork::RemoteResources::UgcStoryIndexTableEntry& entry) const override;
    };

    /// The rule for the locale shown now ("en" before one is chosen), built again only when that locale changes.
    static const IMobileUgcQueryFilterRule& FilterRule();
    static bool MatchLocale(const QKNetwork::RemoteResources::UgcStoryIndexTableEntry& entry);
    /// The rule for a given locale tag.
    static std::unique_ptr<IMobileUgcQueryFilterRule> RuleFor(const std::string& locale);

private:
    static inline std::optional<std::string> s_lastLocale;
    static inline std::unique_ptr<IMobileUgcQueryFilterRule> s_filterRule;
};
