#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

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

} // namespace drive
