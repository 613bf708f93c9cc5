#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Label.h"

#include <string>

/// What the event system last pointed at, clicked and selected, with their paths from the scene root.
struct EventSystemDebugInfo {
    engine::Handle<engine::GameObject> hoveredObject;
    engine::Handle<engine::GameObject> clickedObject;
    engine::Handle<engine::GameObject> selectedObject;
    std::string hoveredPath = "无";
    std::string clickedPath = "无";
    std::string selectedPath = "无";
    bool eventSystemActive = false;
    std::string currentEventSystem = "无";
};

/// A developer's aid, only in debug mode: once a second it notes which UI object is under the pointer, which was
/// clicked in that frame and which is selected, and shows them on `output` when there is one.
class EventSystemDebugger : public engine::Component {
public:
    engine::Handle<engine::Label> output;
    EventSystemDebugInfo debugInfo;

    /// Takes one sample now.
    void UpdateEventSystemInfo();
    /// "无" for none, else the names from the scene root down joined with "/".
    static std::string PathOf(const engine::GameObject* object);

    void Start() override;

private:
    engine::Task<> sample();

    engine::Handle<engine::GameObject> lastHoveredObject;
    engine::Handle<engine::GameObject> lastClickedObject;
    engine::Handle<engine::GameObject> lastSelectedObject;
};
