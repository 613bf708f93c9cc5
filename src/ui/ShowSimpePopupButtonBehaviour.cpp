/*
 * Click handlers that each play the "di1" cue and then bring up one popup. Two go by panel name
 * through ShowOrLoadForget, which reuses a loaded panel or loads one; the other two run an opener
 * that other code stores in a static slot. The tasks are forgotten, so a handler can return before
 * its popup is up.
 */
#include "ui/ShowSimpePopupButtonBehaviour.h"

#include "ui/SoundCue.h"

VRELLIN_COMPONENT(ShowSimpePopupButtonBehaviour) {
    VRELLIN_METHOD(ShowTitleHelpUI);
    VRELLIN_METHOD(ShowOptionUI);
    VRELLIN_METHOD(ShowLocalizationUI);
    VRELLIN_METHOD(ShowGoodNoteUI);
}

ShowSimpePopupButtonBehaviour::Opener ShowSimpePopupButtonBehaviour::openLocalization;
ShowSimpePopupButtonBehaviour::Opener ShowSimpePopupButtonBehaviour::openGoodNote;

namespace {
void show(novel::CustomPanel& panel) {
    panel.Show();
}

void open(const ShowSimpePopupButtonBehaviour::Opener& opener, const char* panel) {
    SoundCue::Play("di1");
    // Calling an empty std::function throws, so an unfilled slot is logged under the panel's name
    // instead.
    if (opener)
        opener().Forget();
    else
        engine::Log::Error("Failed to load UI at path: {}: nothing opens it in this build", panel);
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

void ShowSimpePopupButtonBehaviour::ShowLocalizationUI() {
    open(openLocalization, "LocalizationUI");
}

void ShowSimpePopupButtonBehaviour::ShowGoodNoteUI() {
    open(openGoodNote, "GoodNoteDialog");
}
