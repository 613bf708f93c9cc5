#pragma once

#include "platform/ShopProductCatalog.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

#include <functional>
#include <string>

/// One pack of the shop: its price on the buy button, or "已购买" once a one-time pack is held.
class ShopItem : public engine::Component {
public:
    engine::Handle<engine::Label> descText;
    engine::Handle<engine::Label> extraDescText;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Label> buyText;
    /// Optional.
    engine::Handle<engine::GameObject> promotionFlag;

    const std::string& ProductId() const { return productId; }
    /// A second set-up replaces the first; the button still buys once per click.
    void Setup(std::string id, bool isConsumable, std::function<void(const std::string&)> onBuy);
    void Refresh(const ShopProductView& view, bool purchased);

private:
    void clicked();

    std::string productId;
    bool consumable = true;
    std::function<void(const std::string&)> onBuyClicked;
};
