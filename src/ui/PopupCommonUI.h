#pragma once

#include "ui/PopupCommonBase.h"
#include "ui/PopupInterfaces.h"

/// The standard popup: every show sets afresh each element it touches, so one panel serves confirmations with and
/// without a title, a No or a Cancel button.
class PopupCommonUI : public PopupCommonBase, public IPopupCommonUI {
public:
    /// Answers "Yes", "No" or "Cancel"; empty button texts take "是" and "否".
    engine::Task<std::string> ShowConfirm(std::string text, std::string titleText, std::string yesBtnText,
                                          std::string noBtnText, bool allowCancel, bool hideNoButton) override;
    /// Completes once any answer is given; an empty button text takes "确认".
    engine::Task<> ShowOK(std::string text, std::string titleText, std::string okBtnText) override;
    /// Offers only the close button, whatever `allowCancel` holds, and completes once it is pressed.
    engine::Task<> ShowNotify(std::string text, std::string titleText) override;

protected:
    void SetBody(const std::string& text);
    /// An empty title hides the title line.
    void SetTitle(const std::string& text);
    static void SetButtonText(engine::Button* button, const std::string& text, const std::string& fallback);
    /// Completes at the end of the frame in which an answer is set.
    engine::Task<std::string> AwaitAnswer();
};
