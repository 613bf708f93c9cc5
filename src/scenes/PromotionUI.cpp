/*
 * Ties popup buttons to the store addresses held in the build's settings. `GameAddress` is the
 * single lookup: showing the popup, pressing a game button and deciding whether the corner button
 * appears all go through it. The corner button loads the popup from the current `QKUIManager` and
 * shows it; a press inside the popup ends in `OpenUrl` of the root's dialogs.
 */
#include "scenes/PromotionUI.h"

#include "state/GlobalBehavior.h"
#include "story/ui/QKUIManager.h"
#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/io/Settings.h"
#include "engine/scene/GameObject.h"

[[maybe_unused]] static const bool promotionUIPath = QKUIManager::DeclareResourcePath<PromotionUI>("PromotionUI");

VRELLIN_COMPONENT(PromotionUI) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_FIELD(gameButtons);
}

VRELLIN_COMPONENT(PrButtonButtonBehavior) {
    VRELLIN_FIELD(prButtonRoot);
}

VRELLIN_COMPONENT(UgcTermsUI) {
    VRELLIN_INHERIT(PopupCommonUI);
}

// Buttons count from 0 and settings from 1, so index 2 reads "promotionUrl3"; a key that is not
// set gives "".
std::string PromotionUI::GameAddress(std::size_t index) {
    return engine::Settings::Instance().GetString("promotionUrl" + std::to_string(index + 1), "");
}

bool PromotionUI::AnyGameAddress() {
    for (std::size_t i = 0; i < 3; ++i)
        if (!GameAddress(i).empty())
            return true;
    return false;
}

void PromotionUI::OpenTapTap(const std::string& url) {
    if (url.empty())
        return;
    engine::Log::Info("[Promotion] opening {}", url);
    if (auto* root = GlobalBehavior::Instance(); root && root->dialogs)
        root->dialogs->OpenUrl(url);
}

void PromotionUI::Awake() {
    PopupCommonBase::Awake();
    // Position in the table pairs a button with its handler. `OnDestroy` builds the same table,
    // because `Remove` has to name the same pair that was added.
    void (PromotionUI::* handlers[])() = {&PromotionUI::onGame1, &PromotionUI::onGame2, &PromotionUI::onGame3};
    for (std::size_t i = 0; i < gameButtons.size() && i < 3; ++i)
        if (gameButtons[i])
            gameButtons[i]->onClick.Add(*this, handlers[i]);
}

void PromotionUI::OnDestroy() {
    void (PromotionUI::* handlers[])() = {&PromotionUI::onGame1, &PromotionUI::onGame2, &PromotionUI::onGame3};
    for (std::size_t i = 0; i < gameButtons.size() && i < 3; ++i)
        if (gameButtons[i])
            gameButtons[i]->onClick.Remove(*this, handlers[i]);
    PopupCommonBase::OnDestroy();
}

engine::Task<> PromotionUI::ChangeVisibility(bool visible, std::optional<float> duration,
                                             engine::CancellationToken token) {
    // Set before the base class starts to show the popup, so a game without an address doesn't
    // flash up first. Hiding leaves the buttons as they are.
    if (visible)
        for (std::size_t i = 0; i < gameButtons.size(); ++i)
            if (gameButtons[i])
                gameButtons[i]->GetGameObject().SetActive(!GameAddress(i).empty());
    co_await PopupCommonBase::ChangeVisibility(visible, duration, token);
}

void PrButtonButtonBehavior::Awake() {
    if (!prButtonRoot)
        return;
    prButtonRoot->SetActive(PromotionUI::AnyGameAddress());
    button = prButtonRoot->GetComponent<engine::Button>();
    if (button)
        button->onClick.Add(*this, &PrButtonButtonBehavior::onClicked);
}

// `button` stays empty when `Awake` found no root or no button on it, and then there is nothing to
// take back.
void PrButtonButtonBehavior::OnDestroy() {
    if (button)
        button->onClick.Remove(*this, &PrButtonButtonBehavior::onClicked);
}

void PrButtonButtonBehavior::onClicked() {
    showPromotion().Forget();
}

engine::Task<> PrButtonButtonBehavior::showPromotion() {
    SoundCue::Play("点击气泡");
    auto* ui = QKUIManager::Current();
    if (!ui)
        co_return;
    if (auto* promotion = co_await ui->GetOrLoadUI("PromotionUI", true))
        promotion->Show();
}
