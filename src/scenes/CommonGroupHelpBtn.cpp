#include "scenes/CommonGroupHelpBtn.h"

#include "scenes/MenuPanels.h"
#include "state/GlobalBehavior.h"
#include "ui/SoundCue.h"

#include "engine/assets/Reflection.h"
#include "engine/widgets/Button.h"

VRELLIN_COMPONENT(CommonGroupHelpBtn) {}

std::optional<std::string> CommonGroupHelpBtn::HelpPanelFor(const std::string& sceneName, bool myPageActive) {
    if (sceneName == "Title")
        return "TitleHelpUI";
    if (sceneName == "ZuroUGC")
        return "ZuroUgcHelpDialog";
    if (sceneName == "Zuro")
        return "ZuroHelpDialog";
    if (sceneName == "UGC")
        return myPageActive ? "MyPageHelpUI" : "UgcPageHelpUI";
    if (sceneName == "MobileUGC")
        return "MobileUgcHelpUI";
    return std::nullopt;
}

void CommonGroupHelpBtn::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add(*this, &CommonGroupHelpBtn::OnHelpButtonClick);
}

void CommonGroupHelpBtn::OnHelpButtonClick() {
    auto* root = GlobalBehavior::Instance();
    // The workshop's own page is not built yet; its general page stands in.
    const auto panel = HelpPanelFor(root ? root->SceneName : "", false);
    SoundCue::Play("点击气泡");
    if (panel)
        open(*panel).Forget();
}

engine::Task<> CommonGroupHelpBtn::open(std::string panel) {
    if (auto* help = co_await GetOrLoadPanel(panel, true))
        help->Show();
}
