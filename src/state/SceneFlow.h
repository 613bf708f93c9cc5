#pragma once

#include "engine/Color.h"
#include "engine/async/Task.h"

#include <optional>

/// The controller of a scene, on its object named or tagged "SceneController".
class ISceneController {
public:
    virtual ~ISceneController() = default;
    /// Awaited by the scene change before `Ready`.
    virtual engine::Task<> Prepare() = 0;
    virtual void Ready() = 0;
    /// Called on the old controller before the new scene loads.
    virtual void Exit() = 0;
};

/// The full-screen fade and loading overlay that covers scene changes.
class IFadeOverlay {
public:
    virtual ~IFadeOverlay() = default;
    /// Covers the screen from transparent; hides the loading animation.
    virtual engine::Task<> FadeOut(float duration, std::optional<engine::Color> color) = 0;
    /// Uncovers the screen from opaque; hides the loading animation as it begins.
    virtual engine::Task<> FadeIn(float duration, std::optional<engine::Color> color) = 0;
    virtual void ShowLoadingAnimation() = 0;
    virtual void HideLoadingAnimation() = 0;
    /// 0 to 1.
    virtual void UpdateProgress(float progress) = 0;
    /// Takes the overlay away at once.
    virtual void Uncover() = 0;
};
