#include "engine/assets/Loader.h"

#include "engine/scene/Scene.h"

#include <fmt/format.h>

namespace engine {

GameObject& Loader::Instantiate(std::string_view name, GameObject*) {
    throw AssetError(fmt::format("{}: the loader is not built yet", name));
}

GameObject& Loader::InstantiateText(std::string_view, std::string_view file, GameObject*) {
    throw AssetError(fmt::format("{}: the loader is not built yet", file));
}

void Loader::LoadScene(std::string_view name, Scene&, const std::function<void(float)>&) {
    throw AssetError(fmt::format("{}: the loader is not built yet", name));
}

void Loader::Check(std::string_view name) {
    throw AssetError(fmt::format("{}: the loader is not built yet", name));
}

void Loader::ClearCache() {}

} // namespace engine
