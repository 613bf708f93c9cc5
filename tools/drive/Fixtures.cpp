#include "Fixtures.h"

#include "state/GlobalBehavior.h"

#include "engine/assets/Reflection.h"
#include "engine/widgets/Label.h"

namespace drive {

VRELLIN_COMPONENT(FixtureCounter) {
    VRELLIN_FIELD(label);
    VRELLIN_METHOD(OnAdd);
    VRELLIN_METHOD(OnReset);
}

VRELLIN_COMPONENT(FixtureSceneJump) {
    VRELLIN_FIELD(sceneName);
    VRELLIN_FIELD(loadArg);
}

engine::Task<> FixtureSceneJump::Prepare() {
    co_return;
}

void FixtureSceneJump::Ready() {
    if (auto* root = GlobalBehavior::Instance())
        root->LoadSceneAndRunScenario(sceneName, SceneLoadMode::None, loadArg);
}

void FixtureCounter::OnAdd() {
    ++count;
    show();
}

void FixtureCounter::OnReset() {
    count = 0;
    show();
}

void FixtureCounter::show() {
    if (label)
        label->text = std::to_string(count);
}

} // namespace drive
