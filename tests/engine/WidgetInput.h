#pragma once

#include "EngineTest.h"
#include "GlContext.h"
#include "WidgetHelpers.h"

#include "engine/input/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"

#include <vector>

namespace engine::testing {

/// A 1920 × 1080 canvas whose widgets the event system finds by the canvases' own ray cast, fed with real pointer
/// and key events one frame at a time.
class WidgetInputTest : public EngineTest {
protected:
    WidgetInputTest() {
        RectTransform::SetCanvasSize({1920, 1080});
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        EventSystem::Instance().Attach([this](glm::vec2 point) { return drawer.Raycast(point); },
                                       [](glm::vec2 pixels) { return pixels; });
    }
    void TearDown() override {
        EventSystem::Instance().Detach();
        Input::Instance().typing = false;
        EngineTest::TearDown();
    }

    /// A widget with a plain image, so rays find it; `position` is its centre from the canvas's lower left corner.
    GameObject& Box(GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size) {
        auto& object = AddWidget(parent, std::move(name), *Anchors::FromName("bottomLeft"), size, position);
        object.AddComponent<Image>();
        return object;
    }

    /// The ray cast sees the widgets as they are at the start of the frame.
    void Frame(std::vector<InputEvent> events = {}) {
        drawer.Collect(renderer);
        for (auto& event : events)
            Input::Instance().Push(std::move(event));
        RunFrames(1);
    }
    void Tap(glm::vec2 at) {
        Frame({MouseMoved{at}, KeyChanged{Key::MouseLeft, true}});
        Frame({KeyChanged{Key::MouseLeft, false}});
    }
    /// Presses at `from`, moves to `to` in `steps` frames, and lets go there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Frame({MouseMoved{from}, KeyChanged{Key::MouseLeft, true}});
        for (int i = 1; i <= steps; ++i)
            Frame({MouseMoved{from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))}});
        Frame({KeyChanged{Key::MouseLeft, false}});
    }
    void Press(Key key) {
        Frame({KeyChanged{key, true}});
        Frame({KeyChanged{key, false}});
    }

    Renderer& renderer = GlContext::Get().renderer;
    CanvasDrawer drawer;
    GameObject& root = GameObject::Create("Canvas");
};

inline RectTransform& RectOf(GameObject& object) {
    return dynamic_cast<RectTransform&>(object.GetTransform());
}

} // namespace engine::testing
