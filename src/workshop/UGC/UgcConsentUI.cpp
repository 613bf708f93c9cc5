/*
 * Answers the server client's consent questions with the game's own panels, each method waiting
 * until its panel's task has finished.
 */
#include "workshop/UGC/UgcConsentUI.h"

#include "workshop/UGC/Profile/AvatarEditUI.h"

#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"
#include "ui/PopupCommonUI.h"

engine::Task<bool> UgcConsentUI::AskUploadConsent() {
    auto* ui = QKUIManager::Current();
    auto* agreement = ui ? dynamic_cast<PopupCommonUI*>(co_await ui->GetOrLoadUI("UgcPlayAgreementUI", true)) : nullptr;
    // Without a UI manager, or with a panel of another type, the answer is no; consent needs an
    // explicit "Yes".
    if (!agreement)
        co_return false;
    co_return co_await agreement->ShowConfirm("", "", "", "", false, false) == "Yes";
}

engine::Task<> UgcConsentUI::EditProfile() {
    co_await AvatarEditUI::EditProfile();
}

engine::Task<> UgcConsentUI::ShowNotice(std::string text) {
    co_await Utils::ShowNotifyUI(std::move(text), "");
}

UgcConsentUI& UgcConsentUI::Shared() {
    static UgcConsentUI shared;
    return shared;
}
