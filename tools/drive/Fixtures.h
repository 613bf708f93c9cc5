#pragma once

#include "state/SceneFlow.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Label;
}

namespace drive {

/// Counts the clicks of the fixture scene's buttons into a label, so that a play can see that a tap arrived.
class FixtureCounter : public engine::Component {
public:
    engine::Handle<engine::Label> label;
    int count = 0;

    void OnAdd();
    void OnReset();

private:
    void show();
};

/// A fixture scene's controller that goes straight on to another scene with a load argument, as a menu would:
/// a play can start inside the game where it needs to.
class FixtureSceneJump : public engine::Component, public ISceneController {
public:
    std::string sceneName;
    std::string loadArg;

    engine::Task<> Prepare() override;
    void Ready() override;
    void Exit() override {}
};

} // namespace drive
