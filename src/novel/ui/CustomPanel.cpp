#include "novel/ui/CustomPanel.h"

#include "engine/scene/GameObject.h"

namespace novel {

void CustomPanel::notify() {
    auto listeners = visibilityListeners;
    for (const auto& [key, listener] : listeners)
        listener();
}

engine::Task<> CustomPanel::ChangeVisibility(bool show) {
    if (show) {
        GetGameObject().SetActive(true);
        co_await OnChangeVisibility(true);
        visible = true;
        notify();
    } else {
        visible = false;
        notify();
        co_await OnChangeVisibility(false);
    }
}

engine::Task<> CustomPanel::OnChangeVisibility(bool show) {
    GetGameObject().SetActive(show);
    return engine::CompletedTask();
}

} // namespace novel
