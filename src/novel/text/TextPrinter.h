#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

#include <optional>
#include <string>
#include <vector>

namespace novel {

/// The two signals of a running script: stop everything, or finish what is being shown at once (the player tapped
/// while text was still appearing).
struct PlaybackToken {
    engine::CancellationToken cancel;
    engine::CancellationToken completeNow;
    bool CompletionRequested() const { return completeNow.IsCancellationRequested(); }
    /// A source cancelled by either signal, for a change that a stop or a hurry both end as it will end. Keep it
    /// while the change runs.
    engine::CancellationTokenSource EitherSignal() const {
        return engine::CancellationTokenSource::CreateLinked({cancel, completeNow});
    }
};

/// One line as a script prints it.
struct PrintedMessage {
    std::optional<std::string> authorId{};
    std::string text{};
    /// The name shown for the author in place of the id.
    std::optional<std::string> authorLabel{};
    /// Multiplies how fast the text appears; 1 is the printer's own pace.
    float speed = 1;
    /// Seconds the printer takes to appear when it is hidden; absent for its own.
    std::optional<float> fadeTime{};
};

/// Shows the printed text of scripts. Dialogue panels implement it; the player talks only to this.
class ITextPrinter {
public:
    virtual ~ITextPrinter() = default;
    /// Reveals the message's text after what is shown, or in place of it with `reset`. Ends when all of it is
    /// shown, at once when the token asks to complete now.
    virtual engine::Task<> Print(PrintedMessage message, bool reset, PlaybackToken token) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    /// Whether text is still appearing.
    virtual bool Revealing() const = 0;
    /// Forgets what it shows, so the next print starts from nothing.
    virtual void Clear() = 0;
};

/// A printer that shows everything at once and remembers it: what the engine prints with before a panel takes over,
/// and what tests read.
class RecordingTextPrinter : public ITextPrinter {
public:
    using Entry = PrintedMessage;

    engine::Task<> Print(PrintedMessage message, bool reset, PlaybackToken token) override;
    void SetVisible(bool value) override { visible = value; }
    bool Visible() const override { return visible; }
    bool Revealing() const override { return false; }
    void Clear() override { printed.clear(); }

    /// One entry per text line: pieces printed without reset join the last one.
    std::vector<Entry> printed;
    bool visible = false;
};

} // namespace novel
