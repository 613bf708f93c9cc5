#pragma once

#include "story/ui/QKUIManager.h"

#include "engine/Log.h"
#include "engine/async/Task.h"

#include <exception>
#include <string>

/// The registered panel `name` as a `T`, or null.
template <class T = novel::CustomPanel>
T* FindPanel(const std::string& name) {
    auto* ui = QKUIManager::Current();
    return ui ? ui->GetUI<T>(name) : nullptr;
}

/// The panel `name` of the UI service, loaded when it is not there yet; null, with the reason logged, when it cannot
/// be had. A scene panel goes with its scene.
template <class T = novel::CustomPanel>
engine::Task<T*> GetOrLoadPanel(std::string name, bool asSceneUI = false) {
    auto* ui = QKUIManager::Current();
    if (!ui)
        co_return nullptr;
    try {
        co_return dynamic_cast<T*>(co_await ui->GetOrLoadUI(name, asSceneUI));
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("Failed to load UI at path: {}: {}", name, error.what());
        co_return nullptr;
    }
}
