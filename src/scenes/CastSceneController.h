#pragma once

#include "scenes/SequenceDirector.h"
#include "ui/SceneControllerBase.h"
#include "ui/SynchornButton.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Image.h"

/// The credits, "Cast": the logo of the player's language, a fade in from white, the credits' sequence, and at its
/// end a tap that records the game as finished and starts the title afresh.
class CastSceneController : public SceneControllerBase {
public:
    engine::Handle<SequenceDirector> mainSequence;
    engine::Handle<SynchornButton> endClickArea;
    engine::Handle<engine::Image> logoImg;

    engine::Task<> Prepare() override;
    void Ready() override;
    /// The credits' sequence calls it at its end.
    void OnEnd();

private:
    engine::Task<> end();
};
