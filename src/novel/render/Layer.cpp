/*
 * Builds a root object with its own canvas and sort order that outlasts scene changes.
 */
#include "novel/render/Layer.h"

#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"

namespace novel {

engine::GameObject& CreatePersistentLayer(std::string name, int sortOrder) {
    auto& scenes = engine::SceneManager::Instance();
    auto& made = scenes.ActiveScene().CreateRoot(std::move(name));
    // The root is created in the active scene, and would go with it otherwise.
    scenes.MakePersistent(made);
    made.AddComponent<engine::RectTransform>();
    made.AddComponent<engine::Canvas>().sortOrder = sortOrder;
    return made;
}

} // namespace novel
