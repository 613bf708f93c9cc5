#pragma once

#include "engine/assets/Loader.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>

namespace Utils {

/// Builds the template asset `path` as the last child of `parent` and answers its component T (null when it has
/// none). A missing or broken template fails the task with the loader's error.
template <class T>
engine::Task<T*> LoadTemplateAndGetComponent(std::string path, engine::Handle<engine::GameObject> parent) {
    auto& instance = engine::Loader::Instantiate(path, parent.Get());
    co_return instance.GetComponent<T>();
}

} // namespace Utils
