#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// Seconds a typewriter waits after a character, by kind. White space costs nothing.
struct TypewriterDelays {
    float normal = 0.03f;
    /// After a comma and the like.
    float middlePause = 0.1f;
    /// After the end of a sentence or a line.
    float longPause = 0.3f;
    /// Between two characters vanishing.
    float disappearance = 0.015f;
};

/// Reveals a text one character after another, or hides it again, on the game's clock. A long frame reveals
/// several characters at once. A run ends with its event in the update that shows or hides the last character, and
/// an empty text has its event on the next update, so a flow that waits for it never hangs.
class Typewriter {
public:
    enum class Phase { Idle, Showing, Shown, Disappearing, Gone };

    struct Events {
        bool shown = false;
        bool disappeared = false;
    };

    TypewriterDelays delays;

    /// Starts revealing `characters` from none.
    void Show(std::u32string characters);
    /// Takes `characters` as shown in full, as a text set without typing is.
    void SetShown(std::u32string characters);
    /// Starts hiding what is shown, last character first.
    void Disappear();
    /// Shows the whole text at once; the shown event follows on the next update.
    void Skip();
    void Stop() { phase = Phase::Idle; }

    Events Update(float seconds);

    std::size_t VisibleCount() const { return visible; }
    std::size_t Length() const { return text.size(); }
    Phase CurrentPhase() const { return phase; }
    bool IsShowing() const { return phase == Phase::Showing; }

    float DelayAfter(char32_t c) const;

private:
    std::u32string text;
    std::size_t visible = 0;
    float timer = 0;
    Phase phase = Phase::Idle;
};

} // namespace engine
