#include "scenes/FadeScreen.h"
#include "scenes/ShopUI.h"

#include "state/TmpData.h"

#include "Notices.h"
#include "platform/Providers.h"
#include "ui/UITest.h"

namespace {

/// A store that sells the game's packs, knows one price and answers every purchase with a word given in advance.
class DummyIAPProvider : public IIAPProvider, public IShopProductProvider, public IShopPriceProvider {
public:
    void Initialize(const std::vector<std::pair<std::string, int>>&) override {}
    engine::Task<std::string> PurchaseProduct(std::string productId) override {
        bought.push_back(productId);
        if (productId == "rewardpack" && answer == "Done")
            TmpData::Instance().RewardPackPurchased = true;
        return engine::FromResult(answer);
    }
    engine::Task<std::string> RestorePurchases() override { return engine::FromResult(std::string("Cancel")); }
    bool CheckReceipt(const std::string&) const override { return false; }
    bool IsInitialized() const override { return true; }
    const std::vector<ShopProductConfig>& ShopProducts() const override { return ShopProductCatalog::MobileProducts(); }
    std::optional<ShopProductConfig> TryGetShopProduct(const std::string& productId) const override {
        for (const auto& product : ShopProducts())
            if (product.ProductId == productId)
                return product;
        return std::nullopt;
    }
    std::optional<ShopProductPrice> TryGetPrice(const std::string& productId) const override {
        if (productId == "stapack" && storePrice)
            return storePrice;
        return std::nullopt;
    }

    std::string answer = "Done";
    std::optional<ShopProductPrice> storePrice;
    std::vector<std::string> bought;
};

class Shop : public UITest {
protected:
    void SetUp() override {
        TmpData::Reset();
        ShopUI::SetProviderForTests(store);
        // The purchase's outcome is told on the shared notice.
        UI().InstantiateAllUIInFolder("Default", false).Forget();
        RunFrames(1);
    }
    void TearDown() override {
        FadeScreen::Shared().SetOverlay(nullptr);
        ShopUI::SetProviderForTests(nullptr);
        UITest::TearDown();
    }
    std::shared_ptr<DummyIAPProvider> store = std::make_shared<DummyIAPProvider>();
};

TEST_F(Shop, StorePricesReadWithTheCurrencyNamedPlainly) {
    struct Case {
        ShopProductPrice price;
        const char* shown;
    };
    for (auto [price, shown] :
         {Case{{"USD", "1.99", "$1.99"}, "US$ 1.99"}, Case{{"TWD", "60", "NT$60"}, "NT$ 60"},
          Case{{"CNY", "12.00", "¥12.00"}, "CNY 12.00"}, Case{{"USD", "1.99", ""}, "US$ 1.99"},
          Case{{"EUR", "1.99", "1,99 €"}, "1,99 €"}, Case{{"", "3", ""}, "3"}, Case{{"JPY", "300", ""}, "JPY 300"}})
        EXPECT_EQ(price.ToDisplayText(), shown) << price.LocalizedDisplayText;
}

TEST_F(Shop, APurchasedRewardPackLeavesTheShopAndTheStaminaPackStaysForSale) {
    auto& root = Build(R"(
<Node name="Shop" transform="RectTransform" size="1400,900">
  <CanvasGroup/>
  <ShopUI rewardpackItem="Reward" stapackItem="Sta"/>
  <Node name="Reward" size="520,640"><ShopItem buyButton="Reward/Buy" buyText="Reward/Buy/Text"/><Node name="Buy" size="300,96"><Image/><Button/><Node name="Text"><Label/></Node></Node></Node>
  <Node name="Sta" size="520,640" position="600,0"><ShopItem buyButton="Sta/Buy" buyText="Sta/Buy/Text"/><Node name="Buy" size="300,96"><Image/><Button/><Node name="Text"><Label/></Node></Node></Node>
</Node>)");
    store->storePrice = ShopProductPrice{"TWD", "60", "NT$60"};
    auto* shop = root.GetComponent<ShopUI>();
    shop->Refresh();
    EXPECT_EQ(root.Find("Reward/Buy/Text")->GetComponent<engine::Label>()->text, "US$ 1.99") << "no store price";
    EXPECT_EQ(root.Find("Sta/Buy/Text")->GetComponent<engine::Label>()->text, "NT$ 60");

    shop->OnBuyClicked("rewardpack");
    RunSeconds(0.5);
    EXPECT_TRUE(CloseNotice()) << "the purchase is reported before the shop redraws";
    RunSeconds(0.5);
    EXPECT_EQ(store->bought, std::vector<std::string>{"rewardpack"});
    EXPECT_FALSE(root.Find("Reward")->ActiveSelf());
    shop->OnBuyClicked("stapack");
    RunSeconds(0.5);
    CloseNotice();
    RunSeconds(0.5);
    EXPECT_TRUE(root.Find("Sta")->ActiveSelf());
    EXPECT_TRUE(root.Find("Sta/Buy")->GetComponent<engine::Button>()->interactable);
}

TEST_F(Shop, AnUnknownProductIsNeverSentToTheStore) {
    ShopUI::PurchaseProduct("goldpack").Forget();
    RunSeconds(0.5);
    EXPECT_TRUE(CloseNotice());
    EXPECT_TRUE(store->bought.empty());
}

} // namespace
