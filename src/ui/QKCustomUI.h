#pragma once

#include "novel/ui/CustomPanel.h"

#include "engine/async/Task.h"

#include <optional>
#include <string>

/// The base of the game's panels: a panel of the UI service that fades its canvas group in and out, and answers the
/// flow that waits on it with one word, the interaction result.
class QKCustomUI : public novel::CustomPanel {
public:
    /// Seconds a show or hide takes when the caller names no duration.
    float fadeTime = 0.2f;

    /// The answer of the last interaction; absent while one is pending.
    const std::optional<std::string>& InteractResult() const { return interactResult; }
    bool IsVisible() const { return Visible(); }

    /// Fades the panel in or out over `duration`, else over `fadeTime`; the panel takes input only while shown.
    engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;
    /// Clears the result and completes with the next one. Ends with `Cancelled` when the panel goes first.
    virtual engine::Task<std::string> WaitForInteraction();

    void Awake() override;

protected:
    void SetInteractResult(std::optional<std::string> value) { interactResult = std::move(value); }

    std::optional<std::string> interactResult;
};
