/*
 * Decides whether a published puzzle suits the player by comparing its locale tag with a fixed
 * pair of Chinese tags. MatchLocale asks FilterRule, which keeps the current rule in static state
 * and gets a new one from RuleFor.
 */
#include "workshop/UGC/MobileUgcQueryFilterExtension.h"

#include "workshop/UGC/UgcLocale.h"

#include <algorithm>

using QKNetwork::RemoteResources::UgcStoryIndexTableEntry;

bool MobileUgcQueryFilterExtension::ZhMobileUgcQueryFilterRule::Filter(const UgcStoryIndexTableEntry& entry) const {
    return std::ranges::find(acceptableLocales, entry.locale) != acceptableLocales.end();
}

bool MobileUgcQueryFilterExtension::EnMobileUgcQueryFilterRule::Filter(const UgcStoryIndexTableEntry& entry) const {
    return std::ranges::find(excludedLocales, entry.locale) == excludedLocales.end();
}

std::unique_ptr<IMobileUgcQueryFilterRule> MobileUgcQueryFilterExtension::RuleFor(const std::string& locale) {
    // Other Chinese tags, such as "zh-HK", fall through to the excluding rule.
    if (locale == "zh-CN" || locale == "zh-TW")
        return std::make_unique<ZhMobileUgcQueryFilterRule>();
    return std::make_unique<EnMobileUgcQueryFilterRule>();
}

const IMobileUgcQueryFilterRule& MobileUgcQueryFilterExtension::FilterRule() {
    const std::string locale = UgcLocale::GetCurrentLocaleOrDefault();
    // An empty optional differs from every string, so the first call builds a rule. Replacing it
    // ends the life of references returned before.
    if (locale != s_lastLocale || !s_filterRule) {
        s_lastLocale = locale;
        s_filterRule = RuleFor(locale);
    }
    return *s_filterRule;
}

bool MobileUgcQueryFilterExtension::MatchLocale(const UgcStoryIndexTableEntry& entry) {
    return FilterRule().Filter(entry);
}
