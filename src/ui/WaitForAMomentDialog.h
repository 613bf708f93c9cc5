#pragma once

#include "ui/PopupCommonUI.h"

/// The please-wait dialog shown while a slow operation runs. It can appear after a delay, offer Cancel after a
/// further one, and answers its result word. When the caller's token ends the wait the dialog goes away and answers
/// "Cancel", unless a newer wait has taken it over.
class WaitForAMomentDialog : public PopupCommonUI {
public:
    /// `showDelay` and `cancelDelay` are seconds of game time; the cancel delay counts down in the 0.1 s polling
    /// steps that follow the frame's appearance.
    engine::Task<std::string> ShowUI(std::string text, std::string titleText, bool canBeCancel,
                                     engine::CancellationToken token, float showDelay, float cancelDelay);
    /// Answers "Done" once `seconds` of real time have passed without an answer.
    engine::Task<std::string> ShowTimedUI(std::string text, std::string titleText, bool canBeCancel,
                                          engine::CancellationToken token, float seconds);

private:
    /// Shows the panel with its texts, clears the answer and marks a new wait; answers that wait's number.
    int begin(const std::string& text, const std::string& titleText);
    void endCancelled(int wait);

    int currentWait = 0;
};
