#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"

/// A button whose next click a flow can await: the tap-to-continue areas.
class SynchornButton : public engine::Component {
public:
    engine::Handle<engine::Button> button;

    /// Shows the button, waits for its next click and hides it again. A cancelled token, or the button going away,
    /// ends the wait with `Cancelled` (and a cancelled wait leaves the button shown).
    engine::Task<> WaitForClick(engine::CancellationToken token = {});
};
