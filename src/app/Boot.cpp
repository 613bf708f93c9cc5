#include "app/Boot.h"

#include "engine/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/Scene.h"

namespace app {

engine::Task<> StartGame() {
    engine::Settings::Instance().Load();
    const std::string first = engine::Settings::Instance().GetString("firstScene", "Init");
    engine::Log::Info("[Boot] {}", first);
    co_await engine::SceneManager::Instance().LoadScene(first);
}

} // namespace app
