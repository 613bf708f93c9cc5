/*
 * Turns store prices into display text with an unambiguous currency, and holds the fixed product
 * list. Price formatting tries the store's localized text first by known prefix, then by bare
 * dollar sign, then by yuan sign, and otherwise leaves it as it is. The list is also reduced to
 * the id and type pairs that purchase providers take.
 */
#include "platform/ShopProductCatalog.h"

#include "core/StringExtension.h"

namespace {

std::string Trim(std::string_view text) {
    return std::string(StringExtension::TrimUnicode(text));
}

std::string PrefixOf(const std::string& currency) {
    if (currency == "USD")
        return "US$";
    if (currency == "TWD")
        return "NT$";
    if (currency == "HKD")
        return "HK$";
    if (currency == "SGD")
        return "S$";
    return {};
}

/// `text` without any of `marks` at either end.
std::string StripEnds(std::string text, std::initializer_list<std::string_view> marks) {
    // Repeats until a whole pass removes nothing: "$$5$" becomes "$5", then "5". Spaces are
    // trimmed only after the loop, so a mark behind a space stays.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto mark : marks) {
            if (text.starts_with(mark)) {
                text.erase(0, mark.size());
                changed = true;
            }
            if (text.ends_with(mark)) {
                text.erase(text.size() - mark.size());
                changed = true;
            }
        }
    }
    return Trim(text);
}

} // namespace

std::string ShopProductPrice::ToDisplayText() const {
    // Without store text the amount is used as given: USD and "1.99" give "US$ 1.99", TWD and "60"
    // give "TWD 60".
    if (LocalizedDisplayText.empty()) {
        if (CurrencyCode == "USD")
            return "US$ " + Price;
        return CurrencyCode.empty() ? Price : CurrencyCode + " " + Price;
    }
    const std::string text = Trim(LocalizedDisplayText);
    const std::string prefix = PrefixOf(CurrencyCode);
    // Normalizes the gap after the prefix, so "NT$60" and "NT$  60" both become "NT$ 60".
    if (!prefix.empty() && text.starts_with(prefix))
        return prefix + " " + Trim(std::string_view(text).substr(prefix.size()));
    // A bare dollar sign is ambiguous, so the currency code decides: "$5" becomes "US$ 5" for USD
    // and "CAD 5" for CAD.
    if (!CurrencyCode.empty() && (text.starts_with('$') || text.ends_with('$')))
        return (prefix.empty() ? CurrencyCode : prefix) + " " + StripEnds(text, {"$"});
    constexpr std::string_view yen = "\xC2\xA5";
    constexpr std::string_view wideYen = "\xEF\xBF\xA5";
    // The sign exists in a normal and a full-width form, at either end. Other currencies written
    // with the same sign fall through unchanged.
    if (CurrencyCode == "CNY" &&
        (text.starts_with(yen) || text.ends_with(yen) || text.starts_with(wideYen) || text.ends_with(wideYen)))
        return "CNY " + StripEnds(text, {yen, wideYen});
    return LocalizedDisplayText;
}

const std::vector<ShopProductConfig>& ShopProductCatalog::MobileProducts() {
    static const std::vector<ShopProductConfig> products{
        {"rewardpack", "Consumable", ShopProductKind::RewardPack, {"USD", "1.99", ""}, true},
        {"stapack", "Consumable", ShopProductKind::StaPack, {"USD", "1.99", ""}, false},
    };
    return products;
}

std::vector<std::pair<std::string, int>>
ShopProductCatalog::ToIapProductInfos(const std::vector<ShopProductConfig>& products) {
    // Products without an id are skipped, so the result can be shorter than the input.
    std::vector<std::pair<std::string, int>> infos;
    // The providers number product types; 0 is a consumable.
    for (const auto& product : products)
        if (product.ProductId)
            infos.emplace_back(*product.ProductId, 0);
    return infos;
}
