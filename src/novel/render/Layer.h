#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace novel {

/// A root over the whole canvas that lasts for the run and draws in its own place among the canvases: where the
/// engine hangs its actors and its spawned effects.
engine::GameObject& CreatePersistentLayer(std::string name, int sortOrder);

} // namespace novel
