/*
 * Shows or hides a text by a timer that each character pushes down by its delay and each update
 * raises by the frame time. A character changes only while the timer is at zero or above, so time
 * left over from a frame carries on to the next. Show, Disappear and Skip just set the state;
 * Update moves it on and reports the end of a run.
 */
#include "engine/text/Typewriter.h"

#include "engine/text/Unicode.h"

#include <string_view>

namespace engine {

float Typewriter::DelayAfter(char32_t c) const {
    static constexpr std::u32string_view longPauses = U"。！？…!?.\n";
    static constexpr std::u32string_view middlePauses = U"，、；：,;:";
    if (longPauses.find(c) != std::u32string_view::npos)
        return delays.longPause;
    if (middlePauses.find(c) != std::u32string_view::npos)
        return delays.middlePause;
    // A line break never gets here, as it is among the long pauses.
    if (IsUnicodeWhiteSpace(c))
        return 0;
    return delays.normal;
}

void Typewriter::Show(std::u32string characters) {
    text = std::move(characters);
    visible = 0;
    timer = 0;
    phase = Phase::Showing;
}

void Typewriter::SetShown(std::u32string characters) {
    text = std::move(characters);
    visible = text.size();
    timer = 0;
    phase = Phase::Shown;
}

// Hiding starts from the characters visible now, even if the reveal was not finished.
void Typewriter::Disappear() {
    timer = 0;
    phase = Phase::Disappearing;
}

void Typewriter::Skip() {
    if (phase != Phase::Showing)
        return;
    // The event comes from the next update, as it would had the last character appeared by itself.
    visible = text.size();
    timer = 0;
}

Typewriter::Events Typewriter::Update(float seconds) {
    Events events;
    timer += seconds;
    if (phase == Phase::Showing) {
        while (visible < text.size() && timer >= 0) {
            // With delays of 0.03, a first update of 0.1 shows four characters and leaves the
            // timer at -0.02.
            timer -= DelayAfter(text[visible]);
            ++visible;
        }
        if (visible == text.size()) {
            phase = Phase::Shown;
            events.shown = true;
        }
    } else if (phase == Phase::Disappearing) {
        while (visible > 0 && timer >= 0) {
            --visible;
            timer -= delays.disappearance;
        }
        if (visible == 0) {
            phase = Phase::Gone;
            events.disappeared = true;
        }
    }
    return events;
}

} // namespace engine
