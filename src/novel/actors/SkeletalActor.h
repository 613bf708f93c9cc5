#pragma once

#include "novel/actors/ActorMetadata.h"
#include "novel/actors/SkeletalDrawer.h"
#include "novel/actors/UIActor.h"

#include "engine/async/Scheduler.h"

#include <functional>
#include <memory>

namespace engine {
class Renderer;
class RenderTexture;
} // namespace engine

namespace novel {

/// An actor drawn by a skeletal template: each frame its skeleton is drawn into a texture of its own, which the actor
/// shows, fades, moves and tints like any picture. Appearances go to the template's controller as they are.
class SkeletalActor : public UIActor {
public:
    /// Builds the template named after the actor. Throws `engine::Error` naming the actor when there is no such
    /// template or it has no skeletal controller. Starts hidden. With a `target` it is drawn into that texture, for
    /// a panel to show, and not on the stage; it is drawn there until its fade out ends, the panel fading it by
    /// `Opacity`, and hidden it leaves the texture empty.
    SkeletalActor(std::string id, engine::GameObject& parent, ActorMetadata meta, const TemplateLoader& load,
                  std::shared_ptr<engine::RenderTexture> target = nullptr);
    ~SkeletalActor() override;

    const ActorMetadata& Metadata() const { return meta; }
    SkeletalController* Controller() const { return controller.Get(); }
    SkeletalDrawer& Drawer() { return *drawer; }
    ActorPicture& Picture() { return *picture; }

    /// Records the appearance and hands it to the controller; it applies at once, so this never waits and no
    /// transition shows.
    engine::Task<bool> ChangeAppearance(std::string value, ActorTween tween, engine::CancellationToken token = {},
                                        ActorTransition transition = {}) override;
    /// Draws the skeleton into the picture: what the actor does in each frame's late update.
    void DrawSkeleton(engine::Renderer& renderer);
    /// The drawing stands in the middle of the stage, its size times the match's scale.
    void MatchStage(BackgroundMatchMode mode, float customMatchRatio) override;

protected:
    void OnTintChanged(engine::Color color) override;
    void OnFacingChanged(float x) override;

private:
    ActorMetadata meta;
    engine::Handle<SkeletalController> controller;
    engine::Handle<ActorPicture> picture;
    std::unique_ptr<SkeletalDrawer> drawer;
    bool offStage = false;
    engine::PhaseHook drawing;
};

/// A skeletal character, whose mouth's voice lip sync can be switched off.
class SkeletalCharacter : public SkeletalActor {
public:
    using SkeletalActor::SkeletalActor;

    /// Reaches a controller that moves the mouth with the voice.
    void AllowLipSync(bool active);
};

/// A skeletal background or prop: a skin, then slots and animations by the common appearance grammar.
using SkeletalBackground = SkeletalActor;

} // namespace novel
