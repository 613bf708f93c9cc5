/*
 * Checks and sends a report on one player. `InitializeAndShow` fills the fields and keeps the
 * caller's validator; a submit tests the uid with it, sends the report if the reason is long
 * enough and the uid is new, then closes the popup. `TmpData` remembers the reported uids across
 * openings.
 */
#include "scenes/ReportUI.h"

#include "scenes/IssueUI.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "ui/DialogUtils.h"

#include "core/StringExtension.h"
#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(ReportUI) {
    VRELLIN_INHERIT(PopupCommonUI);
    VRELLIN_FIELD(playerNameLabel);
    VRELLIN_FIELD(playerUidInputField);
    VRELLIN_FIELD(reportReasonInputField);
    VRELLIN_FIELD(btnSubmit);
}

void ReportUI::OnEnable() {
    if (btnSubmit)
        btnSubmit->onClick.Add(*this, &ReportUI::onSubmit);
}

void ReportUI::OnDisable() {
    if (btnSubmit)
        btnSubmit->onClick.Remove(*this, &ReportUI::onSubmit);
    // Lets go of the caller's function and whatever it captured. Without a validator a submit is
    // refused, so each opening has to pass one in again.
    uidValidator = {};
}

void ReportUI::onSubmit() {
    OnButtonSubmitClickEventHandler().Forget();
}

void ReportUI::InitializeAndShow(std::string playerName, std::string playerUid,
                                 std::function<bool(const std::string&)> validator) {
    if (playerNameLabel)
        playerNameLabel->SetText(playerName.empty() ? UIStrings::未知 : playerName);
    if (playerUidInputField)
        playerUidInputField->SetTextWithoutNotify(std::move(playerUid));
    if (reportReasonInputField)
        reportReasonInputField->SetTextWithoutNotify("");
    uidValidator = std::move(validator);
    Show();
}

engine::Task<> ReportUI::OnButtonSubmitClickEventHandler() {
    const std::string uid = playerUidInputField ? playerUidInputField->Text() : "";
    // An empty uid, a missing validator and a refused uid all end here with the popup still open,
    // so the input can be corrected.
    if (uid.empty() || !uidValidator || !uidValidator(uid)) {
        Utils::ShowNotifyUI(UIStrings::举报失败, UIStrings::系统).Forget();
        co_return;
    }
    auto& tmp = TmpData::Instance();
    const std::string reason = reportReasonInputField ? reportReasonInputField->Text() : "";
    // A short reason and a repeated uid are thanked without sending anything.
    if (StringExtension::ToUtf16(reason).size() > 4 && !tmp.reportedPlayers.contains(uid)) {
        const auto blocked = MessageBlockedReason();
        // The uid is recorded after the wait, so a second click during it would pass the check
        // above and send the report twice.
        if (btnSubmit)
            btnSubmit->interactable = false;
        const bool sent = co_await SendPlayerReport(uid);
        if (btnSubmit)
            btnSubmit->interactable = true;
        if (!sent) {
            Utils::ShowNotifyUI(blocked.value_or(IssueUI::发送失败), UIStrings::系统).Forget();
            co_return;
        }
        // Recorded on success alone; after a failed send the player can try again.
        tmp.reportedPlayers.insert(uid);
    }
    tmp.playerToReport.reset();
    Utils::ShowNotifyUI(UIStrings::举报成功, UIStrings::系统).Forget();
    Hide();
}
