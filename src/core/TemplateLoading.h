#pragma once

#include "novel/resources/LocalizableResourceLoader.h"

#include "engine/assets/Loader.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>

namespace Utils {

/// A loader of the resources under `prefix` that prefers the variant of the locale selected at each load and falls
/// back to the source resource, over the providers the localisation service reads. Throws std::logic_error while
/// no localisation service runs.
std::unique_ptr<novel::LocalizableResourceLoader> CreateLocalizableResourceLoader(std::string prefix);
/// A loader of the resources under `prefix` as they are, whatever the locale, over the same providers.
std::unique_ptr<novel::LocalizableResourceLoader> CreateResourceLoader(std::string prefix);

/// Builds the template asset `path` as the last child of `parent` and answers its component T (null when it has
/// none). A missing or broken template fails the task with the loader's error.
template <class T>
engine::Task<T*> LoadTemplateAndGetComponent(std::string path, engine::Handle<engine::GameObject> parent) {
    auto& instance = engine::Loader::Instantiate(path, parent.Get());
    co_return instance.GetComponent<T>();
}

} // namespace Utils
