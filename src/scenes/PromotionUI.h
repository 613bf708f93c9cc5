#pragma once

#include "ui/PopupCommonBase.h"
#include "ui/PopupCommonUI.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"

#include <string>
#include <vector>

/// The maker's other games, one button each. Their store pages are settings of the build ("promotionUrl1" to
/// "promotionUrl3"); a game without one is left off the popup.
class PromotionUI : public PopupCommonBase {
public:
    /// One a game, in the order of the settings.
    std::vector<engine::Handle<engine::Button>> gameButtons;

    /// The store page of the game behind button `index` (0 to 2), or "" when the build names none.
    static std::string GameAddress(std::size_t index);
    static bool AnyGameAddress();
    /// This desktop build has no in-app store page, so the page opens in the system browser.
    static void OpenTapTap(const std::string& url);

    void Awake() override;
    void OnDestroy() override;
    engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;

private:
    void onGame1() { OpenTapTap(GameAddress(0)); }
    void onGame2() { OpenTapTap(GameAddress(1)); }
    void onGame3() { OpenTapTap(GameAddress(2)); }
};

/// The corner button that opens `PromotionUI`; it stays away while the build names none of the maker's games.
class PrButtonButtonBehavior : public engine::Component {
public:
    engine::Handle<engine::GameObject> prButtonRoot;

    void Awake() override;
    void OnDestroy() override;

private:
    void onClicked();
    engine::Task<> showPromotion();

    engine::Handle<engine::Button> button;
};

/// The workshop's terms, in a popup of their own name.
class UgcTermsUI : public PopupCommonUI {};
