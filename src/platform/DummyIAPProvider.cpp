/*
 * Sells from a fixed catalogue held in memory. The constructor indexes the products by id, and
 * purchases and price lookups then go through that map. Buying stores nothing, so the same product
 * can be bought again.
 */
#include "platform/DummyIAPProvider.h"

#include <stdexcept>

DummyIAPProvider::DummyIAPProvider() : DummyIAPProvider(ShopProductCatalog::MobileProducts()) {}

DummyIAPProvider::DummyIAPProvider(std::vector<ShopProductConfig> products) : products(std::move(products)) {
    // The plain name here is the parameter, already moved from, so the loop must go through the
    // member.
    for (const auto& product : this->products) {
        // A missing id counts as the empty string, so two products without one collide as well.
        const std::string id = product.ProductId.value_or("");
        if (!shopProductById.emplace(id, product).second)
            throw std::invalid_argument("DummyIAPProvider: the product '" + id + "' is listed twice");
    }
}

engine::Task<std::string> DummyIAPProvider::PurchaseProduct(std::string productId) {
    const bool known = !productId.empty() && shopProductById.contains(productId);
    return engine::FromResult(std::string(known ? "Done" : "Failed"));
}

std::optional<ShopProductConfig> DummyIAPProvider::TryGetShopProduct(const std::string& productId) const {
    auto found = shopProductById.find(productId);
    if (found == shopProductById.end())
        return std::nullopt;
    return found->second;
}

std::optional<ShopProductPrice> DummyIAPProvider::TryGetPrice(const std::string& productId) const {
    auto product = TryGetShopProduct(productId);
    if (!product)
        return std::nullopt;
    return product->FallbackPrice;
}
