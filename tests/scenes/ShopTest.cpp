/*
 * Drives the shop with test stores in place of a real payment provider: prices, purchases, scroll
 * padding and waiting for a slow store. RecordingStore answers purchases at once and notes them,
 * and SlowStore adds a price refresh that stays pending until released. The fixture installs the
 * store before any shop panel exists and loads the shared UI, because a purchase reports its
 * result on a notice that has to be closed before the shop goes on.
 */
#include "scenes/FadeScreen.h"
#include "scenes/ShopUI.h"

#include "state/GlobalBehavior.h"
#include "state/TmpData.h"

#include "Notices.h"
#include "platform/DummyIAPProvider.h"
#include "ui/BrowserDialogs.h"
#include "ui/UITest.h"

#include "engine/async/Waits.h"

namespace {

/// The dummy store with the stamina pack priced by the store; it remembers what was bought and grants the reward
/// pack as a real provider would.
class RecordingStore : public DummyIAPProvider {
public:
    // The function must be static, since it runs before the base class and the members below are
    // constructed.
    RecordingStore() : DummyIAPProvider(withStorePrice()) {}
    engine::Task<std::string> PurchaseProduct(std::string productId) override {
        // The id is noted before the answer is looked at, so refused purchases are listed too.
        bought.push_back(productId);
        // The shop hides the reward pack by this flag, so without it a successful purchase would
        // leave the item on display.
        if (productId == "rewardpack" && answer == "Done")
            TmpData::Instance().RewardPackPurchased = true;
        return engine::FromResult(answer);
    }
    std::optional<ShopProductPrice> TryGetPrice(const std::string& productId) const override {
        if (productId == "stapack")
            return DummyIAPProvider::TryGetPrice(productId);
        // No store price makes the shop show the product's own fallback, which is why the reward
        // pack reads "US$ 1.99" below.
        return std::nullopt;
    }

    std::string answer = "Done";
    std::vector<std::string> bought;

private:
    static std::vector<ShopProductConfig> withStorePrice() {
        auto products = ShopProductCatalog::MobileProducts();
        for (auto& product : products)
            if (product.ProductId == "stapack")
                product.FallbackPrice = {"TWD", "60", "NT$60"};
        return products;
    }
};

/// A store that sends its prices when the test lets it.
class SlowStore : public RecordingStore, public IShopPriceLoader {
public:
    engine::Task<> RefreshPrices() override {
        // The condition is evaluated again as frames run, so setting sent takes effect only once
        // the scheduler runs.
        co_await engine::WaitUntil([this] { return sent; });
    }
    bool sent = false;
};

/// Keeps what the please-wait popup was asked to say, and the token that closes it.
class WaitingDialogs : public BrowserDialogs {
public:
    // The answer comes back at once, without waiting for the popup to close, so the kept token is
    // what tells a test whether the caller has closed it.
    engine::Task<std::string> ShowWaiting(std::string desc, std::string, bool, engine::CancellationToken token,
                                          float delay, float) override {
        said = desc;
        showDelay = delay;
        closing = token;
        co_return "Done";
    }
    std::string said;
    float showDelay = 0;
    engine::CancellationToken closing;
};

class Shop : public UITest {
protected:
    void SetUp() override {
        // Purchases are remembered in TmpData, so a reward pack bought in an earlier test would
        // otherwise be missing here.
        TmpData::Reset();
        ShopUI::SetProviderForTests(store);
        // The purchase's outcome is told on the shared notice.
        UI().InstantiateAllUIInFolder("Default", false).Forget();
        RunFrames(1);
    }
    // The overlay and the provider are shared beyond the fixture, so both are cleared before the
    // base tears the UI down.
    void TearDown() override {
        FadeScreen::Shared().SetOverlay(nullptr);
        ShopUI::SetProviderForTests(nullptr);
        UITest::TearDown();
    }
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
};

TEST_F(Shop, StorePricesReadWithTheCurrencyNamedPlainly) {
    struct Case {
        ShopProductPrice price;
        const char* shown;
    };
    // USD and TWD get their own dollar prefixes, and CNY shows its code in place of the sign.
    // Other currencies keep the store's text, as "1,99 €" does. Without that text the code and
    // amount are joined, and without a code only the amount remains.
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
    auto* shop = root.GetComponent<ShopUI>();
    shop->Refresh();
    EXPECT_EQ(root.Find("Reward/Buy/Text")->GetComponent<engine::Label>()->text, "US$ 1.99") << "no store price";
    EXPECT_EQ(root.Find("Sta/Buy/Text")->GetComponent<engine::Label>()->text, "NT$ 60");

    shop->OnBuyClicked("rewardpack");
    RunSeconds(0.5);
    // The purchase waits on this notice, so the item is checked only after it is closed and the
    // shop has had time to redraw.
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

TEST(ShopScroll, PadsSoThatEachEndItemCanStandInTheMiddle) {
    struct Case {
        float viewport;
        std::optional<float> first, last;
        std::pair<int, int> padding;
    };
    // Padding is half of what the item leaves free: (1320 - 520) / 2 = 400. Halves round to the
    // even number, so 400.5 gives 400, 310.5 gives 310 and 401.5 gives 402. An item wider than the
    // viewport, or no item, gives 0 rather than a negative value.
    for (auto [viewport, first, last, padding] :
         {Case{1320, 520, 520, {400, 400}}, Case{1321, 520, 700, {400, 310}}, Case{1323, 520, 520, {402, 402}},
          Case{400, 520, 520, {0, 0}}, Case{1320, std::nullopt, std::nullopt, {0, 0}}})
        EXPECT_EQ(ShopScrollPadding(viewport, first, last), padding) << viewport;
}

TEST_F(Shop, OpensAtTheLeftEndAndKeepsItsPlaceWhenTheViewChangesWidth) {
    auto& shop = Load<ShopUI>("ShopUI");
    auto& frame = shop.GetGameObject();
    auto* layout = frame.Find("Frame/Scroll/Viewport/Items")->GetComponent<engine::RowLayout>();
    auto* scroll = frame.Find("Frame/Scroll")->GetComponent<engine::ScrollRect>();
    shop.Show();
    RunSeconds(0.5);
    EXPECT_EQ(layout->padding.x, 400);
    EXPECT_EQ(layout->padding.z, 400);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);

    scroll->SetHorizontalNormalizedPosition(1);
    RunFrames(1);
    // Losing 200 units of width takes 100 off each side's padding, from 400 to 300. The content
    // width changes with it, so the scroll position has to be set anew to stay at the end.
    frame.Find("Frame/Scroll")->GetComponent<engine::RectTransform>()->sizeDelta.x -= 200;
    RunFrames(2);
    EXPECT_EQ(layout->padding.x, 300);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1) << "the view stays at the end it was scrolled to";

    // Only reopening returns the list to the left end; the resize above must not.
    shop.Hide();
    RunSeconds(0.5);
    shop.Show();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
}

TEST_F(Shop, AStoreStillSendingItsPricesKeepsTheShopShutAndSaysSoUntilThePricesCome) {
    auto slow = std::make_shared<SlowStore>();
    ShopUI::SetProviderForTests(slow);
    auto& root = engine::GameObject::Create("Root").AddComponent<GlobalBehavior>();
    RunFrames(1);
    WaitingDialogs dialogs;
    root.dialogs = &dialogs;
    ShopUI::ShowShopUIAsync(false).Forget();
    RunSeconds(1);
    EXPECT_EQ(dialogs.said, "商店信息获取中");
    EXPECT_FLOAT_EQ(dialogs.showDelay, 3) << "a quick store shows no popup";
    EXPECT_FALSE(dialogs.closing.IsCancellationRequested());
    auto* shop = FindPanel<ShopUI>("ShopUI");
    // Both a panel that does not exist yet and one that is hidden count as shut, so the pointer is
    // tested first and looked up again once the prices are in.
    EXPECT_FALSE(shop && shop->IsVisible());

    slow->sent = true;
    RunFrames(2);
    EXPECT_TRUE(dialogs.closing.IsCancellationRequested());
    shop = FindPanel<ShopUI>("ShopUI");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsVisible());
}

TEST_F(Shop, AnUnknownProductIsNeverSentToTheStore) {
    ShopUI::PurchaseProduct("goldpack").Forget();
    RunSeconds(0.5);
    // The player still gets a notice, although the store was not asked.
    EXPECT_TRUE(CloseNotice());
    EXPECT_TRUE(store->bought.empty());
}

} // namespace
