/*
 * Plays the click sound at once, then loads the option panel in a detached task so the handler
 * doesn't wait for it; if no panel comes back, nothing is shown.
 */
#include "scenes/CommonGroupOptionBtn.h"

#include "scenes/MenuPanels.h"
#include "ui/SoundCue.h"

#include "engine/assets/Reflection.h"
#include "engine/widgets/Button.h"

VRELLIN_COMPONENT(CommonGroupOptionBtn) {}

void CommonGroupOptionBtn::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add(*this, &CommonGroupOptionBtn::OnOptionButtonClick);
}

void CommonGroupOptionBtn::OnOptionButtonClick() {
    SoundCue::Play("点击气泡");
    open().Forget();
}

engine::Task<> CommonGroupOptionBtn::open() {
    if (auto* menu = co_await GetOrLoadPanel("OptionDialog"))
        menu->Show();
}
