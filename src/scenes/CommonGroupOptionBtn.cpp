#include "scenes/CommonGroupOptionBtn.h"

#include "ui/Panels.h"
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
    if (auto* menu = Panels::GetOrLoad("OptionDialog"))
        menu->Show();
}
