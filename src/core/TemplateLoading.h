#pragma once

#include "novel/resources/LocalizableResourceLoader.h"

#include "engine/Errors.h"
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

/// Loads the template `path` through `loader`, kept for `holder` until the loader releases what `holder` holds, and
/// builds it as the last child of `parent`; answers its component T (null when it has none). A template the loader
/// does not have, or a broken one, fails the task; so does a parent destroyed during the load. The loader must
/// outlive the load.
template <class T>
engine::Task<T*> LoadTemplateAndGetComponent(novel::LocalizableResourceLoader& loader, std::string path,
                                             engine::Handle<engine::GameObject> parent, const void* holder = nullptr) {
    const bool placed = static_cast<bool>(parent);
    std::string xml = co_await loader.LoadOrErr(path, holder);
    if (placed && !parent)
        throw engine::Cancelled();
    engine::GameObject& instance = engine::Loader::InstantiateText(xml, path, parent.Get());
    co_return instance.GetComponent<T>();
}

} // namespace Utils
