#pragma once

#include "novel/text/TextPrinter.h"
#include "novel/ui/CustomPanel.h"

#include "engine/render/Texture.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class RawImage;
}

/// The still picture of a scene transition: `CaptureScene` freezes the screen over the scene, the script rebuilds
/// the scene underneath, and `Transition` fades the picture away. Only the crossfade is drawn; every transition is
/// announced on the `SceneTransition` channel as `Started` and `Ended`.
class QKSceneTransitionUI : public novel::CustomPanel {
public:
    /// The full-screen picture.
    engine::Handle<engine::RawImage> image;
    /// What makes the still picture; the running game's screen by default.
    std::function<std::shared_ptr<engine::Texture>()> capture;

    void Awake() override;
    void OnDestroy() override;

    /// Shows the screen as it is now, frozen over the scene. The picture of the last capture goes.
    engine::Task<> CaptureScene();
    /// Fades the picture away over `duration` along `curve` (for "Crossfade"; any other name ends at once), then
    /// hides the panel. A skip or a stop jumps to the end, which still hides and announces it.
    engine::Task<> Transition(std::string name, float duration, std::function<float(float)> curve,
                              novel::PlaybackToken token);
    const std::shared_ptr<engine::Texture>& SceneTexture() const { return sceneTexture; }

private:
    std::shared_ptr<engine::Texture> sceneTexture;
    engine::Tween fadeTweener;
};
