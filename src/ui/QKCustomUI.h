#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/CanvasGroup.h"

#include <optional>
#include <string>

/// The base of the game's panels: shown and hidden by fading its canvas group, and answering the flow that waits on
/// it with one word, the interaction result.
class QKCustomUI : public engine::Component {
public:
    /// Seconds a show or hide takes when the caller names no duration.
    float fadeTime = 0.2f;

    /// The answer of the last interaction; absent while one is pending.
    const std::optional<std::string>& InteractResult() const { return interactResult; }
    bool IsVisible() const { return visible; }

    /// Starts showing or hiding without waiting.
    void Show();
    void Hide();
    /// Fades the panel in or out; the panel takes input only while shown.
    virtual engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                            engine::CancellationToken token = {});
    /// Clears the result and completes with the next one. Ends with `Cancelled` when the panel goes first.
    virtual engine::Task<std::string> WaitForInteraction();

    void Awake() override;

protected:
    /// Called once the visibility flag has changed, before the fade runs.
    virtual void HandleVisibilityChanged(bool visible) {}
    void SetInteractResult(std::optional<std::string> value) { interactResult = std::move(value); }
    engine::CanvasGroup& Group();

    std::optional<std::string> interactResult;

private:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Tween fade;
    bool visible = false;
};
