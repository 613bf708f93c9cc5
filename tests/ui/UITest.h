/*
 * Base fixture that feeds made-up input to the real event system and loads panels through the
 * game's UI service. The constructor hooks up the ray, the sounds and the services; the input
 * helpers push events and run frames, so their effect can be checked on return. TearDown takes the
 * hooks off again, because they are global and refer to members of the fixture.
 */
#pragma once

#include "engine/EngineTest.h"

#include "story/ui/QKUIManager.h"

#include "ui/QKCustomUI.h"
#include "ui/SceneInteractionController.h"
#include "ui/SoundCue.h"

#include "novel/services/ServiceContainer.h"

#include "engine/assets/Loader.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectTransform.h"

#include <stdexcept>
#include <string>
#include <vector>

/// A scene on a 1920 × 1080 canvas that the player works by pointer, touch and key through the real event system.
/// A ray finds the last graphic in tree order under the point, as the canvas draws it topmost. Sounds are heard.
class UITest : public EngineTest {
protected:
    UITest() {
        engine::RectTransform::SetCanvasSize({1920, 1080});
        // The first function finds the graphic under a point. The second returns pixels unchanged,
        // so event positions are canvas units.
        engine::EventSystem::Instance().Attach([](glm::vec2 point) { return topmostAt(point); },
                                               [](glm::vec2 pixels) { return pixels; });
        engine::EventSystem::Instance().UnblockAll();
        SceneInteractionController::Restart();
        // The hook captures the fixture, so TearDown has to replace it before the fixture goes.
        SoundCue::Install([this](std::string_view name) { sounds.emplace_back(name); });
        // Panels come from the built assets through the game's UI service, as in the game.
        services.Add<QKUIManager>(0);
        services.CreateAll();
        services.InitializeAll().Forget();
        novel::ServiceContainer::SetCurrent(&services);
    }
    void TearDown() override {
        // Sounds and input are cut off first, so nothing that is destroyed afterwards can add to
        // the recorded sounds or receive an event.
        SoundCue::Install({});
        engine::EventSystem::Instance().Detach();
        engine::EventSystem::Instance().Reset();
        services.DestroyAll();
        novel::ServiceContainer::SetCurrent(nullptr);
        EngineTest::TearDown();
        SceneInteractionController::Restart();
    }

    /// Builds an XML node as a root of the scene and lets it wake.
    engine::GameObject& Build(std::string_view xml) {
        auto& root = engine::Loader::InstantiateText(xml, "test.xml");
        RunFrames(1);
        return root;
    }

    QKUIManager& UI() { return services.Get<QKUIManager>(); }
    /// The panel of the template at `path` ("Default/YesNoDialog"), loaded on first use as a scene panel.
    template <class T = QKCustomUI>
    T& Load(const std::string& path) {
        // The panel is looked up by the last part of the path. Without a slash, rfind gives npos
        // and npos + 1 wraps to 0, which keeps the whole path.
        T* panel = UI().GetUI<T>(path.substr(path.rfind('/') + 1));
        if (!panel) {
            novel::CustomPanel* loaded = nullptr;
            // The coroutine takes everything as parameters, because the lambda is a temporary and
            // captures would be gone once it suspends. The task is held in a local while the frame
            // runs.
            auto loading = [](QKUIManager& ui, std::string at, novel::CustomPanel*& into) -> engine::Task<> {
                into = co_await ui.LoadAndInstantiateUI(at, true);
            }(UI(), path, loaded);
            RunFrames(1);
            // Stays null both when nothing was loaded and when the panel is not a T; either way
            // the throw below ends the test.
            panel = dynamic_cast<T*>(loaded);
        }
        if (!panel)
            throw std::runtime_error("no panel " + path);
        RunFrames(1);
        return *panel;
    }

    static glm::vec2 CenterOf(const engine::GameObject& object) {
        // The object must have a RectTransform.
        auto bounds = object.GetComponent<engine::RectTransform>()->WorldBounds();
        return (bounds.min + bounds.max) * 0.5f;
    }
    void Frame(std::vector<engine::InputEvent> events) {
        // Events given together are handled within one frame, in the order given.
        for (auto& event : events)
            engine::Input::Instance().Push(std::move(event));
        RunFrames(1);
    }
    void Click(const engine::GameObject& object) {
        const glm::vec2 at = CenterOf(object);
        // Press and release fall in separate frames, and the pointer stays on the object
        // afterwards, hovering over it.
        Frame({engine::MouseMoved{at}, engine::KeyChanged{engine::Key::MouseLeft, true}});
        Frame({engine::KeyChanged{engine::Key::MouseLeft, false}});
    }
    void Touch(const engine::GameObject& object) {
        const glm::vec2 at = CenterOf(object);
        Frame({engine::TouchChanged{0, engine::TouchPhase::Began, at}});
        Frame({engine::TouchChanged{0, engine::TouchPhase::Ended, at}});
    }
    void Key(engine::Key key) {
        Frame({engine::KeyChanged{key, true}});
        Frame({engine::KeyChanged{key, false}});
    }
    // Counts 60 frames a second, rounded to the nearest: 0.4 s is 24 frames.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    std::vector<std::string> sounds;
    novel::ServiceContainer services;

private:
    static engine::Graphic* topmostAt(glm::vec2 point) {
        engine::Graphic* hit = nullptr;
        for (auto* root : engine::SceneManager::Instance().ActiveScene().Roots())
            walk(*root, point, hit);
        // Persistent roots are walked last, so a hit among them replaces one in the active scene.
        for (auto* root : engine::SceneManager::Instance().PersistentScene().Roots())
            walk(*root, point, hit);
        return hit;
    }
    static void walk(engine::GameObject& object, glm::vec2 point, engine::Graphic*& hit) {
        if (!object.ActiveInHierarchy())
            return;
        // An inactive object hides its whole subtree, but a graphic that fails this test does not
        // keep the children from being tried. Each later match overwrites the hit, so a child wins
        // over its parent.
        for (auto* graphic : object.GetComponents<engine::Graphic>())
            if (graphic->IsActiveAndEnabled() && graphic->raycastTarget &&
                engine::CanvasGroup::EffectOn(object).blocksRaycasts && graphic->Rect().ContainsWorldPoint(point) &&
                graphic->IsRaycastLocationValid(point))
                hit = graphic;
        for (auto* child : object.Children())
            walk(*child, point, hit);
    }
};
