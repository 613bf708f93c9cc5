/*
 * Samples the event system in an endless coroutine and writes the result to a label. The hovered
 * and selected objects are compared with those of the previous sample, and their paths are built
 * again only when they differ. The first sample comes one second after the start.
 */
#include "ui/EventSystemDebugger.h"

#include "state/TmpData.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/EventSystem.h"

#include <chrono>

using namespace std::chrono_literals;

VRELLIN_COMPONENT(EventSystemDebugger) {
    VRELLIN_FIELD(output);
}

std::string EventSystemDebugger::PathOf(const engine::GameObject* object) {
    return object ? object->Path() : "无";
}

void EventSystemDebugger::Start() {
    // The mode is read only here, so switching it on later does not start the sampling.
    if (!TmpData::Instance().debugMode) {
        SetEnabled(false);
        return;
    }
    sample().Forget();
}

engine::Task<> EventSystemDebugger::sample() {
    for (;;) {
        co_await engine::Delay(1s);
        UpdateEventSystemInfo();
    }
}

void EventSystemDebugger::UpdateEventSystemInfo() {
    auto& events = engine::EventSystem::Instance();
    debugInfo.eventSystemActive = events.Enabled();
    debugInfo.currentEventSystem = debugInfo.eventSystemActive ? "EventSystem" : "无";
    // While the event system is off, the objects and paths of the last sample stay as they are,
    // and so does the label.
    if (!debugInfo.eventSystemActive)
        return;
    auto* hovered = events.Hovered();
    if (hovered != lastHoveredObject.Get()) {
        lastHoveredObject = hovered;
        debugInfo.hoveredObject = hovered;
        debugInfo.hoveredPath = PathOf(hovered);
    }
    // The object under the pointer counts as the clicked one. A press over nothing records "无",
    // and without a press the earlier click stays.
    if (engine::Input::Instance().WasPressed(engine::Key::MouseLeft)) {
        lastClickedObject = hovered;
        debugInfo.clickedObject = hovered;
        debugInfo.clickedPath = PathOf(hovered);
    }
    auto* selected = events.Selected();
    if (selected != lastSelectedObject.Get()) {
        lastSelectedObject = selected;
        debugInfo.selectedObject = selected;
        debugInfo.selectedPath = PathOf(selected);
    }
    if (auto* label = output.Get())
        label->SetText("鼠标交互信息\n悬停: " + debugInfo.hoveredPath + "\n点击: " + debugInfo.clickedPath +
                       "\n选中: " + debugInfo.selectedPath);
}
