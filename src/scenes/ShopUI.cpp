/*
 * Runs the shop from opening to purchase. `ShowShopUIAsync` checks the store provider, loads the
 * panel, refreshes the prices and shows it; a click on an item goes through `OnBuyClicked` and
 * `purchase` to `PurchaseProduct`, after which the items are redrawn. Products, prices and
 * purchases come from whatever `Provider` returns, and its optional abilities are found by
 * `dynamic_cast`. Whether the reward pack is held is read from `TmpData`.
 */
#include "scenes/ShopUI.h"

#include "scenes/MenuPanels.h"
#include "scenes/TitleBackgroundUI.h"
#include "state/GlobalBehavior.h"
#include "state/TmpData.h"
#include "ui/DialogUtils.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "novel/services/ServiceContainer.h"
#include "novel/text/ManagedText.h"
#include "platform/NullProviders.h"
#include "platform/PlatformManager.h"
#include "platform/Providers.h"
#include "state/UIStrings.h"

#include <algorithm>
#include <cmath>

namespace {

// Shown in the player's language: each is the record of its name in the document "UI".
const novel::ManagedTextFields::Registration shopUITexts{
    {"PurchaseSuccessMessage", &ShopUI::PurchaseSuccessMessage},
    {"PurchaseFailedMessage", &ShopUI::PurchaseFailedMessage},
    {"PurchaseCancelMessage", &ShopUI::PurchaseCancelMessage},
    {"ShopConnectionErrorMessage", &ShopUI::ShopConnectionErrorMessage},
    {"ShopLoadingMessage", &ShopUI::ShopLoadingMessage},
    {"NoPurchaseSupport", &ShopUI::NoPurchaseSupport},
    {"ProductUnavailable", &ShopUI::ProductUnavailable}};

} // namespace

VRELLIN_COMPONENT(ShopUI) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(closeBtn);
    VRELLIN_FIELD(rewardpackItem);
    VRELLIN_FIELD(stapackItem);
    VRELLIN_FIELD(emptyNotice);
}

// Gives the row enough room at both ends for its first and last items to reach the middle of the
// viewport. With a viewport of 800 and a first item of 300, the left padding is (800 - 300) / 2 =
// 250. A missing item, or one wider than the viewport, gets 0.
std::pair<int, int> ShopScrollPadding(float viewportWidth, std::optional<float> firstWidth,
                                      std::optional<float> lastWidth) {
    auto half = [viewportWidth](std::optional<float> width) {
        if (!width)
            return 0;
        const float free = (viewportWidth - *width) * 0.5f;
        return free < 0 ? 0 : static_cast<int>(std::nearbyint(free));
    };
    return {half(firstWidth), half(lastWidth)};
}

namespace {

std::shared_ptr<IIAPProvider>& TestProvider() {
    static std::shared_ptr<IIAPProvider> provider;
    return provider;
}

} // namespace

// A provider set for tests goes before the platform's. The result is null when there is no service
// container or no platform manager in it, so callers have to check.
std::shared_ptr<IIAPProvider> ShopUI::Provider() {
    if (TestProvider())
        return TestProvider();
    auto* services = novel::ServiceContainer::Current();
    auto* platform = services ? services->TryGet<PlatformManager>() : nullptr;
    return platform ? platform->GetIAPProvider() : nullptr;
}

void ShopUI::SetProviderForTests(std::shared_ptr<IIAPProvider> provider) {
    TestProvider() = std::move(provider);
}

// An unknown product, or a provider that has no product list, gives a default config;
// `GetShopProductView` tells it by the missing `ProductId`.
ShopProductConfig ShopUI::GetShopProductConfig(const std::string& productId) {
    auto provider = Provider();
    if (auto* products = dynamic_cast<IShopProductProvider*>(provider.get()))
        if (auto config = products->TryGetShopProduct(productId))
            return *config;
    return {};
}

// The store's own price wins; the config's fallback stands in when the provider has no prices or
// none for this product.
std::string ShopUI::GetShopPriceText(const ShopProductConfig& config) {
    auto provider = Provider();
    if (auto* prices = dynamic_cast<IShopPriceProvider*>(provider.get()))
        if (auto price = prices->TryGetPrice(config.ProductId.value_or("")))
            return price->ToDisplayText();
    return config.FallbackPrice.ToDisplayText();
}

std::string ShopUI::GetShopExtraDesc(const ShopProductConfig& config) {
    return config.Kind == ShopProductKind::RewardPack ? UIStrings::仅一次 : "";
}

ShopProductView ShopUI::GetShopProductView(const std::string& productId) {
    const ShopProductConfig config = GetShopProductConfig(productId);
    if (!config.ProductId)
        return {};
    ShopProductView view;
    // The reward pack disappears once held, the stamina-style `StaPack` kind stays on sale, and
    // any other kind is not shown.
    view.Visible = config.Kind == ShopProductKind::StaPack ||
                   (config.Kind == ShopProductKind::RewardPack && !TmpData::Instance().RewardPackPurchased);
    view.PriceText = GetShopPriceText(config);
    view.ExtraDesc = GetShopExtraDesc(config);
    view.ShowPromotion = config.ShowPromotion;
    return view;
}

namespace {

/// A store slower than the other remote waits tells the player why the shop has not opened yet.
engine::Task<> refreshPricesSaying(IShopPriceLoader& loader, std::string message) {
    constexpr float showDelay = 3;
    engine::CancellationTokenSource loaded;
    // Cancels the waiting dialog's token however the coroutine is left, also when `RefreshPrices`
    // throws.
    struct Close {
        engine::CancellationTokenSource& loaded;
        ~Close() { loaded.Cancel(); }
    } close{loaded};
    if (auto* root = GlobalBehavior::Instance(); root && root->dialogs)
        root->dialogs->ShowWaiting(std::move(message), "", false, loaded.Token(), showDelay, 0).Forget();
    co_await loader.RefreshPrices();
}

} // namespace

engine::Task<> ShopUI::ShowShopUIAsync(bool waitForClose) {
    auto provider = Provider();
    if (!provider || dynamic_cast<NullIAPProvider*>(provider.get())) {
        Utils::ShowNotifyUI(NoPurchaseSupport).Forget();
        co_return;
    }
    if (!provider->IsInitialized()) {
        Utils::ShowNotifyUI(ShopConnectionErrorMessage).Forget();
        co_return;
    }
    auto* shop = co_await GetOrLoadPanel<ShopUI>("ShopUI");
    if (!shop)
        co_return;
    // Prices are loaded before the panel is shown, because its items read them as it opens.
    if (auto* loader = dynamic_cast<IShopPriceLoader*>(provider.get()))
        co_await refreshPricesSaying(*loader, ShopLoadingMessage);
    shop->Show();
    // The handle, unlike the raw pointer, notices when the panel is destroyed, and that ends the
    // wait as well.
    if (waitForClose)
        co_await engine::WaitUntil([shop = engine::Handle<ShopUI>(shop)] { return !shop || !shop->IsVisible(); });
}

// The id is taken by value because the coroutine goes on after the caller's string may be gone. A
// result other than the three named below ends without a notice.
engine::Task<> ShopUI::PurchaseProduct(std::string productId) {
    auto provider = Provider();
    if (!provider) {
        co_await Utils::ShowNotifyUI(NoPurchaseSupport);
        co_return;
    }
    auto* products = dynamic_cast<IShopProductProvider*>(provider.get());
    if (!products || !products->TryGetShopProduct(productId)) {
        co_await Utils::ShowNotifyUI(ProductUnavailable);
        co_return;
    }
    const std::string result = co_await provider->PurchaseProduct(productId);
    if (result == "Done")
        co_await Utils::ShowNotifyUI(PurchaseSuccessMessage);
    else if (result == "Failed")
        co_await Utils::ShowNotifyUI(PurchaseFailedMessage);
    else if (result == "Cancel")
        co_await Utils::ShowNotifyUI(PurchaseCancelMessage);
}

void ShopUI::Awake() {
    QKCustomUI::Awake();
    if (closeBtn)
        closeBtn->onClick.Add(*this, &ShopUI::Hide);
    // Both items share this callback; the flag given to `Setup` marks the reward pack as a
    // one-time purchase and the other as repeatable.
    auto buy = [this](const std::string& id) { OnBuyClicked(id); };
    if (rewardpackItem)
        rewardpackItem->Setup("rewardpack", false, buy);
    if (stapackItem)
        stapackItem->Setup("stapack", true, buy);
    // The first scroll view found is taken. Without one, or without a row layout on its content,
    // `RefreshScrollLayout` does nothing.
    if (auto scrolls = GetGameObject().GetComponentsInChildren<engine::ScrollRect>(true); !scrolls.empty()) {
        shopScroll = scrolls.front();
        if (auto* content = shopScroll->content.Get())
            shopLayout = content->GetComponent<engine::RowLayout>();
    }
}

namespace {

// The tolerance keeps float noise from counting as a resize, which would lay the row out again.
bool widthChanged(float a, float b) {
    return std::abs(a - b) > 1e-3f;
}

} // namespace

// Measures the outermost items, pads the row to suit them and puts the scroll position back, or to
// the start when `resetPosition` is set.
void ShopUI::RefreshScrollLayout(bool resetPosition) {
    auto* content = shopScroll ? shopScroll->content.Get() : nullptr;
    if (!content || !shopLayout)
        return;
    const float width = shopScroll->Viewport().Size().x;
    // A viewport that has just changed width already reads its old offset against the new width.
    const float position = resetPosition                        ? 0.0f
                           : widthChanged(width, viewportWidth) ? scrollPosition
                                                                : shopScroll->HorizontalNormalizedPosition();
    // Inactive children take no part, so the padding follows what is on sale; a single active item
    // counts as both first and last.
    std::optional<float> first, last;
    for (auto* child : content->GetGameObject().Children())
        if (child->ActiveSelf())
            if (auto* rect = child->GetComponent<engine::RectTransform>()) {
                if (!first)
                    first = rect->Size().x;
                last = rect->Size().x;
            }
    // Remembered here, so `LateUpdate` doesn't see the same resize again on the next frame.
    viewportWidth = width;
    auto [left, right] = ShopScrollPadding(viewportWidth, first, last);
    shopLayout->padding.x = static_cast<float>(left);
    shopLayout->padding.z = static_cast<float>(right);
    // The position is a fraction of the scrollable width, so the new layout has to stand before it
    // is set. Stopping the movement keeps leftover momentum from carrying the row away from it.
    shopLayout->LayOutNow();
    shopScroll->StopMovement();
    scrollPosition = std::clamp(position, 0.0f, 1.0f);
    shopScroll->SetHorizontalNormalizedPosition(scrollPosition);
}

void ShopUI::LateUpdate() {
    QKCustomUI::LateUpdate();
    if (!IsVisible() || !shopScroll)
        return;
    // While the width holds, the position is noted every frame; that gives a resize the last value
    // from before it.
    if (widthChanged(shopScroll->Viewport().Size().x, viewportWidth))
        RefreshScrollLayout(false);
    else
        scrollPosition = shopScroll->HorizontalNormalizedPosition();
}

// The items go first, since their active state decides both the padding and whether the empty
// notice shows.
void ShopUI::Refresh() {
    if (rewardpackItem)
        rewardpackItem->Refresh(GetShopProductView("rewardpack"), TmpData::Instance().RewardPackPurchased);
    if (stapackItem)
        stapackItem->Refresh(GetShopProductView("stapack"), false);
    RefreshScrollLayout(false);
    if (emptyNotice) {
        const bool anyOnSale = (rewardpackItem && rewardpackItem->GetGameObject().ActiveSelf()) ||
                               (stapackItem && stapackItem->GetGameObject().ActiveSelf());
        emptyNotice->SetActive(!anyOnSale);
    }
}

void ShopUI::OnBuyClicked(const std::string& productId) {
    purchase(productId).Forget();
}

// Redraws after every outcome, so a reward pack that has become held by then drops out of the row.
// The panel is refreshed whether or not a notice was shown.
engine::Task<> ShopUI::purchase(std::string productId) {
    co_await PurchaseProduct(std::move(productId));
    Refresh();
}

engine::Task<> ShopUI::ChangeVisibility(bool visible, std::optional<float> duration, engine::CancellationToken token) {
    auto* backdrop = TitleBackgroundUI::Current();
    // Acts on a real change alone. A second show would find free look already off and overwrite
    // `restoreFreeLook` with false, and the backdrop would then stay locked after closing.
    if (visible && !IsVisible()) {
        restoreFreeLook = backdrop && backdrop->FreeLookEnabled();
        if (restoreFreeLook)
            backdrop->EnableFreeLook(false);
        Refresh();
        RefreshScrollLayout(true);
    } else if (!visible && IsVisible()) {
        // Free look comes back if this panel was what turned it off; a backdrop that had it off
        // before stays that way.
        if (restoreFreeLook && backdrop)
            backdrop->EnableFreeLook(true);
        restoreFreeLook = false;
    }
    // Called last, because the checks above need `IsVisible` to give the state before the change.
    co_await QKCustomUI::ChangeVisibility(visible, duration, token);
}
