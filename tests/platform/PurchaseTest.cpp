/*
 * Puts the dummy store and the null store through purchases, prices, restores and receipts, with
 * Finished demanding that each task ends without the main loop.
 */
#include "PlatformTest.h"

#include "platform/DummyIAPProvider.h"
#include "platform/NullProviders.h"

#include <stdexcept>

TEST(DummyStore, ConfirmsOnlyTheProductsItKnowsAtTheirFallbackPrice) {
    DummyIAPProvider store;
    for (auto [id, answer] : {std::pair{"rewardpack", "Done"}, {"stapack", "Done"}, {"", "Failed"}, {"gold", "Failed"}})
        EXPECT_EQ(Finished(store.PurchaseProduct(id)), answer) << "'" << id << "'";
    // This must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(store.TryGetPrice("stapack"));
    EXPECT_EQ(store.TryGetPrice("stapack")->ToDisplayText(), "US$ 1.99");
    EXPECT_FALSE(store.TryGetPrice("gold"));
    EXPECT_EQ(Finished(store.RestorePurchases()), "Done");
    EXPECT_FALSE(store.CheckReceipt("rewardpack")) << "nothing was charged, so nothing is held";
}

TEST(DummyStore, RefusesACatalogueThatNamesAProductTwice) {
    auto twice = ShopProductCatalog::MobileProducts();
    // Repeating the first entry yields two products with one id, which the constructor has to
    // refuse by throwing.
    twice.push_back(twice.front());
    EXPECT_THROW(DummyIAPProvider{twice}, std::invalid_argument);
}

TEST(NullStore, CancelsEveryPurchase) {
    NullIAPProvider store;
    EXPECT_EQ(Finished(store.PurchaseProduct("rewardpack")), "Cancel");
    EXPECT_EQ(Finished(store.PurchaseProduct("")), "Cancel");
}
