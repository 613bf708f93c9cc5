#pragma once

#include "ui/LayeredUIBehaviour.h"

#include "novel/actors/ActorManager.h"
#include "novel/actors/UIActor.h"

#include "engine/scene/Handle.h"

#include <string>

/// A story background drawn as a composition of UI layers: the template named after the actor, in its template
/// folder, holds a `LayeredUIBehaviour`, and each appearance is a composition of its layers ("Sky>Dusk,+Lamp").
/// Layers carry no tint, so a tint changes nothing.
class LayeredUIBackground : public novel::UIActor {
public:
    /// Throws `engine::Error` naming the actor when the template is missing or has no layered behaviour.
    LayeredUIBackground(std::string id, engine::GameObject& parent, const novel::ActorMetadata& meta,
                        const novel::TemplateLoader& load);

    /// Starts the composition's switches and ends once the tween's time has passed. An empty appearance is the
    /// empty composition.
    engine::Task<bool> ChangeAppearance(std::string value, novel::ActorTween tween,
                                        engine::CancellationToken token = {},
                                        novel::ActorTransition transition = {}) override;
    /// The composition last given; empty until one is.
    std::string GetAppearance() const { return Appearance().value_or(""); }
    LayeredUIBehaviour& Behaviour() const { return *behaviour; }

protected:
    void OnTintChanged(engine::Color) override {}

private:
    engine::Handle<LayeredUIBehaviour> behaviour;
};

/// Lets the actor configuration name "LayeredUIBackground".
void AddLayeredUIBackground(novel::ActorManager& actors);
