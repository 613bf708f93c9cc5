#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Label.h"

/// A glowing copy laid over a paragraph as it is revealed: it takes the paragraph's text and place, shows at full
/// strength and fades away.
class EncyclopediaItemDescriptionGlowText : public engine::Component {
public:
    static constexpr float GlowTweenDuration = 2.0f;

    engine::Handle<engine::Label> tmpDesc;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    /// Completes when the glow has faded; a second call completes the first fade and starts anew.
    engine::Task<> Attach(engine::Handle<engine::Label> target);

    void OnDisable() override;

private:
    engine::Tween fade;
};
