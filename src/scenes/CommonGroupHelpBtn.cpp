/*
 * Turns a press of the help button into the panel that fits the running scene. The scene's name,
 * and in the UGC scene also the page on view, picks a panel name, which is then loaded and shown
 * without the click waiting for it.
 */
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
    // The cast gives null when the scene controller isn't an IUgcPagedScene, so such scenes count
    // as not being on the player's own page.
    const auto* paged = root ? dynamic_cast<const IUgcPagedScene*>(root->CurrentSceneController) : nullptr;
    const auto panel = HelpPanelFor(root ? root->SceneName : "", paged && paged->IsMyPageActive());
    SoundCue::Play("点击气泡");
    if (panel)
        open(*panel).Forget();
}

engine::Task<> CommonGroupHelpBtn::open(std::string panel) {
    if (auto* help = co_await GetOrLoadPanel(panel, true))
        help->Show();
}
