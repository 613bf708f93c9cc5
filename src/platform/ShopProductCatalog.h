#pragma once

#include "engine/async/Task.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class ShopProductKind { RewardPack = 3, StaPack = 4 };

/// A price as a store gives it.
struct ShopProductPrice {
    std::string CurrencyCode;
    std::string Price;
    std::string LocalizedDisplayText;

    /// "US$ 1.99", "NT$ 60", "CNY 12.00": the store's text with the currency named plainly.
    std::string ToDisplayText() const;
};

struct ShopProductConfig {
    std::optional<std::string> ProductId;
    std::string ProductType;
    ShopProductKind Kind = ShopProductKind::StaPack;
    ShopProductPrice FallbackPrice;
    bool ShowPromotion = false;
};

/// What one shop item shows.
struct ShopProductView {
    bool Visible = false;
    std::string PriceText;
    std::string ExtraDesc;
    std::string Desc;
    bool ShowPromotion = false;
};

/// A purchase provider that knows the products it sells.
class IShopProductProvider {
public:
    virtual ~IShopProductProvider() = default;
    virtual const std::vector<ShopProductConfig>& ShopProducts() const = 0;
    virtual std::optional<ShopProductConfig> TryGetShopProduct(const std::string& productId) const = 0;
};

/// A purchase provider that knows the store's current prices.
class IShopPriceProvider {
public:
    virtual ~IShopPriceProvider() = default;
    virtual std::optional<ShopProductPrice> TryGetPrice(const std::string& productId) const = 0;
};

class IShopPriceLoader {
public:
    virtual ~IShopPriceLoader() = default;
    virtual engine::Task<> RefreshPrices() = 0;
};

/// The two packs the game sells, with the prices shown when the store gives none.
class ShopProductCatalog {
public:
    static const std::vector<ShopProductConfig>& MobileProducts();
    /// The (id, type) pairs a purchase provider is set up with; every pack is consumable.
    static std::vector<std::pair<std::string, int>> ToIapProductInfos(const std::vector<ShopProductConfig>& products);
};
