#pragma once

#include "platform/Providers.h"
#include "platform/ShopProductCatalog.h"

#include <map>
#include <string>
#include <vector>

/// A store that confirms every product it knows, at its fallback price, without charging or recording anything.
/// It lets the shop front run as a player meets it where no real store is reachable.
class DummyIAPProvider : public IIAPProvider, public IShopProductProvider, public IShopPriceProvider {
public:
    /// Sells the shop's mobile catalogue.
    DummyIAPProvider();
    /// Throws when two products share an id.
    explicit DummyIAPProvider(std::vector<ShopProductConfig> products);

    void Initialize(const std::vector<std::pair<std::string, int>>&) override {}
    /// "Done" for a known product, "Failed" for an empty or unknown id.
    engine::Task<std::string> PurchaseProduct(std::string productId) override;
    engine::Task<std::string> RestorePurchases() override { return engine::FromResult(std::string("Done")); }
    bool CheckReceipt(const std::string&) const override { return false; }
    bool IsInitialized() const override { return true; }

    const std::vector<ShopProductConfig>& ShopProducts() const override { return products; }
    std::optional<ShopProductConfig> TryGetShopProduct(const std::string& productId) const override;
    std::optional<ShopProductPrice> TryGetPrice(const std::string& productId) const override;

private:
    std::vector<ShopProductConfig> products;
    std::map<std::string, ShopProductConfig> shopProductById;
};
