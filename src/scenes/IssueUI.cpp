/*
 * Checks, sends and acknowledges a feedback form, and offers the sending functions for feedback
 * and player reports to other code. Both functions pass one gate, which needs the player's consent
 * and a registered client. The form keeps its submit button in step with the description and
 * checks the text again on submit. A flag in TmpData, outside the form, remembers that feedback
 * was delivered, so reopening the popup does not allow a second message.
 */
#include "scenes/IssueUI.h"

#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "ui/DialogUtils.h"

#include "core/StringExtension.h"
#include "engine/assets/Reflection.h"
#include "novel/services/ServiceContainer.h"
#include "novel/text/ManagedText.h"

namespace {

// Shown in the player's language: each is the record of its name in the document "UI".
const novel::ManagedTextFields::Registration issueUITexts{{"发送失败", &IssueUI::发送失败},
                                                          {"未同意上传", &IssueUI::未同意上传}};

} // namespace

VRELLIN_COMPONENT(IssueUI) {
    VRELLIN_INHERIT(PopupCommonUI);
    VRELLIN_FIELD(playerNameLabel);
    VRELLIN_FIELD(playerUidInputField);
    VRELLIN_FIELD(reportReasonInputField);
    VRELLIN_FIELD(btnSubmit);
}

namespace {

IPlayerMessageClient* Client() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<IPlayerMessageClient>() : nullptr;
}

// A placeholder that is not a Label, or a missing field, is left unchanged.
void SetPlaceholder(engine::Handle<engine::InputField>& field, const std::string& text) {
    if (auto* hint = field ? dynamic_cast<engine::Label*>(field->placeholder.Get()) : nullptr)
        hint->SetText(text);
}

std::string OwnUid() {
    auto* record = GlobalData::Instance();
    return record ? record->PlayerInfo.UID.value_or("") : "";
}

} // namespace

std::optional<std::string> MessageBlockedReason() {
    auto* record = GlobalData::Instance();
    // Consent is tested before the client, so a player who has not agreed is told so even when no
    // client is registered. A missing record counts as no consent.
    if (!record || !record->AllowUploadPlayerData())
        return IssueUI::未同意上传;
    if (!Client())
        return IssueUI::发送失败;
    return std::nullopt;
}

engine::Task<bool> SendIssueFeedback(std::string contact, std::string content) {
    // This check also guarantees that Client() is not null in the call below, as nothing suspends
    // in between.
    if (MessageBlockedReason())
        co_return false;
    co_return co_await Client()->SubmitIssueFeedback(OwnUid(), std::move(contact), std::move(content));
}

engine::Task<bool> SendPlayerReport(std::string targetPlayerUid) {
    if (MessageBlockedReason())
        co_return false;
    co_return co_await Client()->ReportPlayer(OwnUid(), std::move(targetPlayerUid));
}

// Surrounding blanks do not count towards the limit. Counting UTF-16 units lets 300 common Chinese
// characters pass although they take 900 bytes in UTF-8, while an emoji outside the basic plane
// counts as two, so 151 of them are refused.
bool IssueUI::AcceptsDescription(std::string_view description) {
    const auto trimmed = StringExtension::TrimUnicode(description);
    return !trimmed.empty() && StringExtension::ToUtf16(trimmed).size() <= MaxIssueDescriptionLength;
}

void IssueUI::OnEnable() {
    if (btnSubmit)
        btnSubmit->onClick.Add(*this, &IssueUI::onSubmit);
    if (reportReasonInputField)
        reportReasonInputField->onValueChanged.Add(*this, &IssueUI::onDescriptionChanged);
}

// Mirrors OnEnable, so that enabling the popup again does not register the handlers twice.
void IssueUI::OnDisable() {
    if (btnSubmit)
        btnSubmit->onClick.Remove(*this, &IssueUI::onSubmit);
    if (reportReasonInputField)
        reportReasonInputField->onValueChanged.Remove(*this, &IssueUI::onDescriptionChanged);
}

void IssueUI::onDescriptionChanged(const std::string&) {
    RefreshSubmitState();
}

void IssueUI::onSubmit() {
    OnButtonSubmitClickEventHandler().Forget();
}

void IssueUI::InitializeAndShow() {
    SetTitle(UIStrings::问题反馈);
    auto* record = GlobalData::Instance();
    if (playerNameLabel)
        playerNameLabel->SetText(record ? record->PlayerInfo.Name.value_or("") : "");
    if (playerUidInputField)
        playerUidInputField->SetTextWithoutNotify("");
    if (reportReasonInputField) {
        // Clearing without notice skips onDescriptionChanged, which is why the button is refreshed
        // explicitly further down.
        reportReasonInputField->SetTextWithoutNotify("");
        reportReasonInputField->characterLimit = MaxIssueDescriptionLength;
    }
    SetPlaceholder(playerUidInputField, UIStrings::问题反馈联系方式提示);
    SetPlaceholder(reportReasonInputField, UIStrings::问题反馈描述提示);
    RefreshSubmitState();
    Show();
}

void IssueUI::RefreshSubmitState() {
    if (btnSubmit)
        btnSubmit->interactable = reportReasonInputField && AcceptsDescription(reportReasonInputField->Text());
}

engine::Task<> IssueUI::OnButtonSubmitClickEventHandler() {
    const std::string content(
        StringExtension::TrimUnicode(reportReasonInputField ? reportReasonInputField->Text() : ""));
    if (content.empty()) {
        RefreshSubmitState();
        co_return;
    }
    if (!AcceptsDescription(content)) {
        Utils::ShowNotifyUI(UIStrings::问题反馈字数超限, UIStrings::系统).Forget();
        RefreshSubmitState();
        co_return;
    }
    auto& tmp = TmpData::Instance();
    // Tested after the text checks, so an empty or overlong description gets its own answer first.
    if (tmp.HasSentIssueFeedbackThisSession) {
        Utils::ShowNotifyUI(UIStrings::问题反馈已发送, UIStrings::系统).Forget();
        Hide();
        co_return;
    }
    const std::string contact(StringExtension::TrimUnicode(playerUidInputField ? playerUidInputField->Text() : ""));
    // Locks the button while the message is under way, so a second click cannot send it twice.
    if (btnSubmit)
        btnSubmit->interactable = false;
    // The send returns only true or false, so the reason is fetched beforehand. If nothing was
    // blocked but the send still fails, the general failure text is shown.
    const auto blocked = MessageBlockedReason();
    // Only a message that really went out uses up the run's one feedback; otherwise the text stays for a retry.
    const bool sent = co_await SendIssueFeedback(contact, content);
    if (!sent) {
        Utils::ShowNotifyUI(blocked.value_or(发送失败), UIStrings::系统).Forget();
        RefreshSubmitState();
        co_return;
    }
    tmp.HasSentIssueFeedbackThisSession = true;
    if (reportReasonInputField)
        reportReasonInputField->SetTextWithoutNotify("");
    // The description is empty by now, so this leaves the button disabled.
    RefreshSubmitState();
    Utils::ShowNotifyUI(UIStrings::问题反馈已发送, UIStrings::系统).Forget();
    Hide();
}
