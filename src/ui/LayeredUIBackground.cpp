/*
 * Shows a background by loading a template with a layered behaviour and passing each appearance to
 * it as a composition. The constructor sets the handle that `ChangeAppearance` dereferences
 * without a check. The actor is created through the factory registered at the end.
 */
#include "ui/LayeredUIBackground.h"

#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"

#include <chrono>

LayeredUIBackground::LayeredUIBackground(std::string id, engine::GameObject& parent, const novel::ActorMetadata& meta,
                                         const novel::TemplateLoader& load)
    : UIActor(std::move(id), parent, {}) {
    auto& found = LoadTemplate<LayeredUIBehaviour>(load, meta.templateFolder, "layered", "layered behaviour");
    found.GetGameObject().SetName(Id() + "Layers");
    // Anchors at opposite corners with no size difference make the template fill its parent.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&found.GetTransform())) {
        rect->SetAnchors({{0, 0}, {1, 1}});
        rect->sizeDelta = {0, 0};
    }
    behaviour = found;
}

engine::Task<bool> LayeredUIBackground::ChangeAppearance(std::string value, novel::ActorTween tween,
                                                         engine::CancellationToken token, novel::ActorTransition) {
    appearance = value;
    behaviour->ApplyComposition(value, UITween{tween.duration}, token);
    // The switches are only started above, so this waits for the tween's time, not for the layers
    // themselves. Seconds become whole milliseconds, the rest cut off: 0.25 gives 250.
    co_await engine::Delay(std::chrono::milliseconds(static_cast<long long>(tween.duration * 1000)), token);
    co_return true;
}

void AddLayeredUIBackground(novel::ActorManager& actors) {
    actors.AddImplementation("LayeredUIBackground",
                             [](const std::string& id, engine::GameObject& parent, const novel::ActorMetadata& meta,
                                const novel::TemplateLoader& load) -> std::unique_ptr<novel::UIActor> {
                                 return std::make_unique<LayeredUIBackground>(id, parent, meta, load);
                             });
}
