#pragma once

#include "ui/PopupCommonUI.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"

#include <string>

/// Where feedback and reports go: the server client, adapted at start-up. Each answers whether the message was
/// delivered.
class IPlayerMessageClient {
public:
    virtual ~IPlayerMessageClient() = default;
    virtual engine::Task<bool> SubmitIssueFeedback(std::string uid, std::string contact, std::string content) = 0;
    virtual engine::Task<bool> ReportPlayer(std::string uid, std::string targetPlayerUid) = 0;
};

/// Why a message could not go out, in the player's words; absent when it may be sent.
std::optional<std::string> MessageBlockedReason();
/// Sends through the registered client; false when none is there, the player has not agreed to uploads, or the
/// server refused.
engine::Task<bool> SendIssueFeedback(std::string contact, std::string content);
engine::Task<bool> SendPlayerReport(std::string targetPlayerUid);

/// The problem report of the option menu: an optional contact and a description of at most 300 characters, sent
/// once per run of the game.
class IssueUI : public PopupCommonUI {
public:
    static constexpr int MaxIssueDescriptionLength = 300;
    static inline std::string 发送失败 = "未能发送，请稍后再试。";
    static inline std::string 未同意上传 = "尚未同意上传数据，无法发送。同意后即可发送。";

    engine::Handle<engine::Label> playerNameLabel;
    engine::Handle<engine::InputField> playerUidInputField;
    engine::Handle<engine::InputField> reportReasonInputField;
    engine::Handle<engine::Button> btnSubmit;

    /// A description the form accepts: not blank once trimmed, and within the limit in UTF-16 units.
    static bool AcceptsDescription(std::string_view description);

    void InitializeAndShow();
    void RefreshSubmitState();
    engine::Task<> OnButtonSubmitClickEventHandler();

    void OnEnable() override;
    void OnDisable() override;

private:
    void onDescriptionChanged(const std::string& text);
    void onSubmit();
};
