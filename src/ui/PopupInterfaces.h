#pragma once

#include "engine/async/Task.h"

#include <string>

/// A popup that asks a question and answers "Yes", "No" or "Cancel".
class IConfirmPopupUI {
public:
    virtual ~IConfirmPopupUI() = default;
    virtual engine::Task<std::string> ShowConfirm(std::string text, std::string title, std::string yesBtnText,
                                                  std::string noBtnText, bool allowCancel, bool hideNoButton) = 0;
};

/// A popup with one button that completes once it is answered.
class IOKPopupUI {
public:
    virtual ~IOKPopupUI() = default;
    virtual engine::Task<> ShowOK(std::string text, std::string title, std::string okBtnText) = 0;
};

/// A popup that tells something and completes when the player closes it.
class INotifyPopupUI {
public:
    virtual ~INotifyPopupUI() = default;
    virtual engine::Task<> ShowNotify(std::string text, std::string title) = 0;
};

class IPopupCommonUI : public IConfirmPopupUI, public IOKPopupUI, public INotifyPopupUI {};
