/*
 * Keeps a registry of panels by name and instantiates one from its asset when no live one is
 * registered. Find only looks; GetOrLoad tries Find first, then loads, checks and registers.
 */
#include "ui/Panels.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <exception>
#include <map>

namespace {
// The transparent comparator std::less<> lets a string_view be looked up without building a
// string.
std::map<std::string, engine::Handle<QKCustomUI>, std::less<>>& loaded() {
    static std::map<std::string, engine::Handle<QKCustomUI>, std::less<>> panels;
    return panels;
}
} // namespace

QKCustomUI* Panels::Find(std::string_view name) {
    auto found = loaded().find(name);
    return found != loaded().end() ? found->second.Get() : nullptr;
}

QKCustomUI* Panels::GetOrLoad(std::string_view name, Lifetime lifetime) {
    // A live panel is returned as it is, so `lifetime` matters only to the call that builds it.
    if (auto* panel = Find(name))
        return panel;
    const std::string asset = "Panels/" + std::string(name);
    if (!engine::Catalogue::Instance().Contains(asset)) {
        engine::Log::Error("Failed to load UI at path: {}", name);
        return nullptr;
    }
    engine::GameObject* root = nullptr;
    try {
        root = &engine::Loader::Instantiate(asset);
    } catch (const std::exception& error) {
        engine::Log::Error("Failed to load UI at path: {}: {}", name, error.what());
        return nullptr;
    }
    auto* panel = root->GetComponent<QKCustomUI>();
    if (!panel) {
        engine::Log::Error("{} holds no panel", asset);
        // Without this the rejected object would stay behind with nothing referring to it.
        engine::Destroy(*root);
        return nullptr;
    }
    if (lifetime == Lifetime::Run)
        engine::SceneManager::Instance().MakePersistent(*root);
    // Overwrites an entry whose panel has died; a plain insert would keep the dead handle, and
    // every later call would load again.
    loaded().insert_or_assign(std::string(name), engine::Handle<QKCustomUI>(panel));
    return panel;
}

void Panels::Clear() {
    loaded().clear();
}
