#pragma once

#include "engine/async/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/PointerEvents.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Graphic;

/// Turns the frame's input into pointer and selection events on widgets. It asks a ray cast which widget lies under
/// the pointer, and keeps the selected object, which receives submit and move events.
class EventSystem {
public:
    static EventSystem& Instance();

    /// The topmost widget under a canvas point that takes rays; null for none.
    using Raycaster = std::function<Graphic*(glm::vec2 canvasPoint)>;
    /// Screen pixels from the lower left corner to canvas units.
    using ToCanvas = std::function<glm::vec2(glm::vec2 pixels)>;
    /// From now on the input phase of each frame delivers that frame's input.
    void Attach(Raycaster raycast, ToCanvas toCanvas);
    void Detach();

    /// Delivers the events of this frame's input.
    void Process();

    /// The object under a canvas point, as a ray cast finds it now; null for none.
    GameObject* ObjectUnder(glm::vec2 canvasPoint) const;

    GameObject* Selected() const { return selected.Get(); }
    /// The object the pointer is over, as of the last pointer move; null for none.
    GameObject* Hovered() const { return hovered.Get(); }
    /// Deselects the old object and selects `object` (null for none).
    void SetSelected(GameObject* object);

    /// Shuts pointers and keys off every widget for `reason` ("InputBlocker", "IgnoreInput") until that same reason
    /// is lifted. Each holder blocks for its own reason, so one lifting its block leaves the others' in place; one
    /// reason does not nest.
    void Block(std::string_view reason) { blocks.emplace(reason); }
    void Unblock(std::string_view reason) { blocks.erase(std::string(reason)); }
    bool IsBlocked(std::string_view reason) const { return blocks.contains(std::string(reason)); }
    /// Whether input reaches widgets: no reason blocks it.
    bool Enabled() const { return blocks.empty(); }
    /// Lifts every block, as at a restart of the game.
    void UnblockAll() { blocks.clear(); }
    /// How far a press must move, in canvas units, before it becomes a drag.
    float dragThreshold = 10;

    /// Forgets every press and hover, as at a scene change.
    void Reset();

private:
    void movePointer(glm::vec2 position, Device device);
    void press(glm::vec2 position, Device device);
    void release(glm::vec2 position);
    void scroll(glm::vec2 delta);
    void key(Key key);

    std::set<std::string> blocks;
    PhaseHook hook;
    Raycaster raycast;
    ToCanvas toCanvas;
    std::optional<PointerEventData> pointer;
    Handle<GameObject> hovered;
    Handle<GameObject> selected;
    glm::vec2 lastPosition{};
};

/// The nearest of `object` and its ancestors with an enabled component implementing `Handler`, with that component;
/// nulls for none.
template <class Handler>
std::pair<GameObject*, Handler*> FindHandlerTarget(GameObject* object) {
    for (; object; object = object->Parent())
        for (const auto& component : object->Components())
            if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && component->IsActiveAndEnabled())
                return {object, handler};
    return {nullptr, nullptr};
}

template <class Handler>
Handler* FindHandler(GameObject* object) {
    return FindHandlerTarget<Handler>(object).second;
}

} // namespace engine
