#include "ui/SynchornButton.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <memory>

VRELLIN_COMPONENT(SynchornButton) {
    VRELLIN_FIELD(button);
}

engine::Task<> SynchornButton::WaitForClick(engine::CancellationToken token) {
    GetGameObject().SetActive(true);
    if (!button) {
        engine::Log::Error("{}: SynchornButton has no button to wait on", GetGameObject().Path());
        co_return;
    }
    auto clicked = std::make_shared<bool>(false);
    auto subscription = button->onClick.Listen([clicked] { *clicked = true; });
    co_await engine::WaitUntil([clicked] { return *clicked; }, token);
    GetGameObject().SetActive(false);
}
