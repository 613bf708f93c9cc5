#include "ui/DialogUtils.h"

#include "ui/ErrDialog.h"
#include "ui/Panels.h"
#include "ui/PopupInterfaces.h"
#include "ui/SoundCue.h"

#include "engine/Log.h"

namespace Utils {

namespace {
IPopupCommonUI* popup(std::string_view name) {
    auto* popup = Panels::GetOrLoad<IPopupCommonUI>(name);
    if (!popup)
        engine::Log::Error("{} is no common popup", name);
    return popup;
}
} // namespace

engine::Task<std::string> ShowConfirmUI(std::string content, std::string title, std::string yesDesc, std::string noDesc,
                                        bool allowCancel, bool hideNoButton) {
    SoundCue::Play("点击气泡");
    auto* dialog = popup("YesNoDialog");
    if (!dialog)
        co_return "Cancel";
    co_return co_await dialog->ShowConfirm(content, title, yesDesc, noDesc, allowCancel, hideNoButton);
}

engine::Task<> ShowNotifyUI(std::string content, std::string title) {
    SoundCue::Play("点击气泡");
    if (auto* dialog = popup("NotifyDialog"))
        co_await dialog->ShowNotify(content, title);
}

void ShowErrDialog(std::string desc, std::string err) {
    SoundCue::Play("错误1");
    if (auto* dialog = Panels::GetOrLoad<ErrDialog>("ErrUI", Panels::Lifetime::Scene))
        dialog->Setup(desc, err);
    else
        engine::Log::Error("{}: {}", desc, err);
}

} // namespace Utils
