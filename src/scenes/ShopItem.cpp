/*
 * Shows one product and passes its clicks on. `Setup` fixes the id and the buy callback, while
 * `Refresh` can run repeatedly to redraw the item from a new view.
 */
#include "scenes/ShopItem.h"
#include "state/UIStrings.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(ShopItem) {
    VRELLIN_FIELD(descText);
    VRELLIN_FIELD(extraDescText);
    VRELLIN_FIELD(buyButton);
    VRELLIN_FIELD(buyText);
    VRELLIN_FIELD(promotionFlag);
}

void ShopItem::Setup(std::string id, bool isConsumable, std::function<void(const std::string&)> onBuy) {
    productId = std::move(id);
    consumable = isConsumable;
    onBuyClicked = std::move(onBuy);
    if (buyButton) {
        // Removed first, so a repeated set-up doesn't leave two subscriptions.
        buyButton->onClick.Remove(*this, &ShopItem::clicked);
        buyButton->onClick.Add(*this, &ShopItem::clicked);
    }
}

void ShopItem::clicked() {
    if (onBuyClicked)
        onBuyClicked(productId);
}

void ShopItem::Refresh(const ShopProductView& view, bool purchased) {
    GetGameObject().SetActive(view.Visible);
    if (!view.Visible)
        return;
    // A consumable is never held, so it keeps its price and can be bought again.
    const bool held = purchased && !consumable;
    if (buyText)
        buyText->SetText(held ? UIStrings::已购买 : view.PriceText);
    if (buyButton)
        buyButton->interactable = !held;
    // An empty description leaves the label's present text in place.
    if (extraDescText && !view.ExtraDesc.empty())
        extraDescText->SetText(view.ExtraDesc);
    if (promotionFlag)
        promotionFlag->SetActive(view.ShowPromotion);
}
