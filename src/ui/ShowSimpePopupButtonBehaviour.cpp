#include "ui/ShowSimpePopupButtonBehaviour.h"

#include "ui/SoundCue.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(ShowSimpePopupButtonBehaviour) {
    VRELLIN_METHOD(ShowTitleHelpUI);
    VRELLIN_METHOD(ShowOptionUI);
}

namespace {
void show(novel::CustomPanel& panel) {
    panel.Show();
}
} // namespace

void ShowSimpePopupButtonBehaviour::ShowTitleHelpUI() {
    SoundCue::Play("di1");
    ShowOrLoadForget<novel::CustomPanel>("TitleHelpPcDialog", show).Forget();
}

void ShowSimpePopupButtonBehaviour::ShowOptionUI() {
    SoundCue::Play("di1");
    ShowOrLoadForget<novel::CustomPanel>("OptionDialog", show).Forget();
}
