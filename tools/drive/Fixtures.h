#pragma once

#include "engine/async/Task.h"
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
    /// The slider's value, whole, in place of the count.
    void OnVolume(float value);

private:
    void show();
};

/// Sets up the story scenes' dialogue box, choices and log, and plays a fixture script in them, so that a play can
/// look at what story scripts show.
class StoryFixture : public engine::Component {
public:
    std::string script = "Fixtures/Story";

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> run();
};

/// Plays a script through the root behaviour once the game has booted, as the game's own scenes do: with the
/// continue-input panel, and the end of the run when the script stops.
class ScriptRunFixture : public engine::Component {
public:
    std::string script = "Fixtures/Continue";

    void Start() override;

private:
    engine::Task<> run();
};

} // namespace drive
