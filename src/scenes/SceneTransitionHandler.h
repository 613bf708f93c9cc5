#pragma once

#include "core/Broadcaster.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/CanvasGroup.h"

/// Dims a panel and takes its input away while a story scene transition runs.
class SceneTransitionHandler : public engine::Component, public IBroadcastReceiver {
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    /// The alpha to come back to.
    float originalAlpha = 1;
    /// Seconds of each alpha change.
    float transitionDuration = 0.3f;

    bool IsTransitioning() const { return isTransitioning; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void BroadcastReceived(const std::any& sender, EMessageChanel channel, EMessageType messageType,
                           const BroadcastArgs& args) override;

private:
    void fadeTo(float alpha);

    bool isTransitioning = false;
    engine::Tween alphaTween;
};
