#pragma once

#include "novel/ui/CustomPanel.h"

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"

class QKInputManager;

/// A button whose next click a flow can await: the tap-to-continue areas. While it is enabled, releasing the submit
/// input "StageSubmitUI" clicks it too.
class SynchornButton : public engine::Component {
public:
    engine::Handle<engine::Button> button;

    /// Shows the button, waits for its next click and hides it again. A cancelled token, or the button going away,
    /// ends the wait with `Cancelled` (and a cancelled wait leaves the button shown).
    engine::Task<> WaitForClick(engine::CancellationToken token = {});

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    QKInputManager* inputManager = nullptr;
};

/// A panel whose flow waits for one click of its button.
class ISyncButtonUI {
public:
    virtual ~ISyncButtonUI() = default;
    /// Shows the panel until its button is clicked; ends with `Cancelled` as `SynchornButton::WaitForClick` does.
    virtual engine::Task<> WaitForClick(engine::CancellationToken token) = 0;
};

/// A panel around one `SynchornButton`, shown only for the wait.
class SyncButtonUI : public novel::CustomPanel, public ISyncButtonUI {
public:
    engine::Handle<SynchornButton> button;

    engine::Task<> WaitForClick(engine::CancellationToken token = {}) override;
};
