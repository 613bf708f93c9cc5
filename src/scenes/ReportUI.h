#pragma once

#include "ui/PopupCommonUI.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"

#include <functional>
#include <string>

/// Reports another player of a ranking by uid; a uid is reported at most once a run.
class ReportUI : public PopupCommonUI {
public:
    engine::Handle<engine::Label> playerNameLabel;
    engine::Handle<engine::InputField> playerUidInputField;
    engine::Handle<engine::InputField> reportReasonInputField;
    engine::Handle<engine::Button> btnSubmit;

    /// `uidValidator` accepts the uids the caller knows.
    void InitializeAndShow(std::string playerName, std::string playerUid,
                           std::function<bool(const std::string&)> uidValidator);
    void InitializeAndShow(std::function<bool(const std::string&)> uidValidator) {
        InitializeAndShow({}, {}, std::move(uidValidator));
    }
    engine::Task<> OnButtonSubmitClickEventHandler();

    void OnEnable() override;
    void OnDisable() override;

private:
    void onSubmit();

    std::function<bool(const std::string&)> uidValidator;
};
