#pragma once

#include "engine/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/text/Typewriter.h"
#include "engine/widgets/Label.h"

#include <string>

namespace engine {

/// Types the text of the label on its object character by character on the game's clock, and hides it again.
/// Every run ends with its event, also for an empty text, so a flow may always wait for it.
class TextTypewriter : public Component {
public:
    float normalDelay = 0.03f;
    float middlePauseDelay = 0.1f;
    float longPauseDelay = 0.3f;
    float disappearanceDelay = 0.015f;

    Event<> onTextShowed;
    Event<> onTextDisappeared;

    /// Puts `text` on the label and types it from nothing.
    void ShowText(std::string text);
    /// Types what the label holds now.
    void StartShowingText();
    /// Hides the shown characters, last first.
    void StartDisappearingText();
    /// Shows the whole text at once; the shown event follows on the next frame.
    void SkipTypewriter();
    /// Leaves the text as it is and ends the run without an event.
    void StopShowingText();
    bool IsShowingText() const { return writer.IsShowing(); }

    void Awake() override;
    void Update() override;

private:
    Label& label();
    std::u32string characters();

    Handle<Label> target;
    Typewriter writer;
};

} // namespace engine
