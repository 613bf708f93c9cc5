#pragma once

#include "story/ui/QKUIManager.h"

#include "engine/Log.h"
#include "engine/async/Task.h"

#include <exception>
#include <string>

/// The puzzle's panel `name` from the UI service, loaded on first use; null, with the reason logged, when there is
/// no such panel.
template <class T>
engine::Task<T*> GetOrLoadPanel(std::string name, bool asSceneUI) {
    QKUIManager* ui = QKUIManager::Current();
    if (!ui)
        co_return nullptr;
    novel::CustomPanel* panel = nullptr;
    try {
        panel = co_await ui->GetOrLoadUI(name, asSceneUI);
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[Zuro] no panel '{}': {}", name, error.what());
    }
    co_return dynamic_cast<T*>(panel);
}

#include "engine/tween/Tween.h"

#include <chrono>

namespace engine {
class GameObject;
class Graphic;
} // namespace engine

/// Fades a text or a picture to `alpha`, keeping its colour; the tween ends with the graphic.
engine::Tween FadeGraphic(engine::Graphic& graphic, float alpha, std::chrono::duration<float> duration);

/// Shows or hides a mark of the puzzle; shown, its skeleton plays its animation from the start, so a stamp or a box
/// that appears again moves again.
void ShowAnimatedMark(engine::GameObject& mark, bool shown);
