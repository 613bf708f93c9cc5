#pragma once

#include "platform/ShopProductCatalog.h"
#include "scenes/ShopItem.h"
#include "story/script/QKPresentationCommands.h"
#include "ui/QKCustomUI.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/ScrollRect.h"

#include <memory>
#include <string>

class IIAPProvider;

/// Side paddings (left, right) that let the first and the last shown item stand in the middle of the viewport:
/// half of what the item leaves free, rounded half to even, never negative. None without a shown item.
std::pair<int, int> ShopScrollPadding(float viewportWidth, std::optional<float> firstWidth,
                                      std::optional<float> lastWidth);

/// The shop front: two packs sold through the platform's purchase provider. It only starts purchases and tells
/// their outcome; the provider grants what was bought.
class ShopUI : public QKCustomUI, public IParameterized {
public:
    static inline std::string PurchaseSuccessMessage = "购买成功，谢谢支持";
    static inline std::string PurchaseFailedMessage = "未能购买成功";
    static inline std::string PurchaseCancelMessage = "购买取消";
    static inline std::string ShopConnectionErrorMessage = "无法连接商店，<br>请检查网络后<br>重启游戏试试。";
    /// Shown while a slow store sends its prices.
    static inline std::string ShopLoadingMessage = "商店信息获取中";
    static inline std::string NoPurchaseSupport = "当前平台不支持内购";
    static inline std::string ProductUnavailable = "当前商品不可购买";

    engine::Handle<engine::Button> closeBtn;
    engine::Handle<ShopItem> rewardpackItem;
    engine::Handle<ShopItem> stapackItem;
    /// Optional: says so when no pack is on sale.
    engine::Handle<engine::GameObject> emptyNotice;

    /// The platform's purchase provider; tests hand in their own.
    static std::shared_ptr<IIAPProvider> Provider();
    static void SetProviderForTests(std::shared_ptr<IIAPProvider> provider);

    static ShopProductView GetShopProductView(const std::string& productId);
    static ShopProductConfig GetShopProductConfig(const std::string& productId);
    static std::string GetShopPriceText(const ShopProductConfig& config);
    /// "仅一次" under the one-time pack; nothing under the others.
    static std::string GetShopExtraDesc(const ShopProductConfig& config);
    /// Opens the shop, or tells the player why it cannot open; with `waitForClose`, until it is closed.
    static engine::Task<> ShowShopUIAsync(bool waitForClose);
    /// Buys and tells the outcome; the shop redraws after.
    static engine::Task<> PurchaseProduct(std::string productId);

    void Refresh();
    /// Centres the end items again and keeps the scroll position, or starts at the left end with `resetPosition`.
    void RefreshScrollLayout(bool resetPosition);
    void OnBuyClicked(const std::string& productId);
    engine::Task<> SetUIParameters(std::vector<std::string>, bool) override { return engine::CompletedTask(); }

    engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;
    void Awake() override;
    /// Follows a change of the viewport's width, as when the window is resized.
    void LateUpdate() override;

private:
    engine::Task<> purchase(std::string productId);

    bool restoreFreeLook = false;
    engine::Handle<engine::ScrollRect> shopScroll;
    engine::Handle<engine::RowLayout> shopLayout;
    float viewportWidth = 0;
    /// Where the view stood at the end of the last frame.
    float scrollPosition = 0;
};
