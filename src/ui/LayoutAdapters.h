#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>

struct InventoryConfigDB;
class UIShineEffectModifier;

/// Fits a UI root to the screen's shape, between the 16:9 design size and the widest size the layout allows.
/// It assumes a canvas 720 high, so it belongs only on such a canvas.
class UIRootAdapter : public engine::Component {
public:
    static constexpr float DesignWidth = 1280, DesignHeight = 720;
    static constexpr float AdaptWidth = 1572, AdaptHeight = 720;

    /// Clips to the root when the screen is wider than the widest layout.
    bool useMask = true;
    /// The canvas whose size is the screen; the parent's rectangle when unset.
    engine::Handle<engine::RectTransform> rootCanvasRect;

    struct Fit {
        glm::vec2 size;
        bool masked;
    };
    /// The root's size on a canvas of `canvas`: narrower than 16:9 keeps the full width at 16:9 and clips; up to the
    /// widest shape the width grows with the screen; beyond it the widest layout is centred, clipped when `useMask`.
    static Fit FitFor(glm::vec2 canvas, bool useMask);

    void Start() override;
};

/// Spins its object: seconds a full turn on each axis, 0 for none, negative the other way. The engine is flat, so
/// only the turn about z shows.
class EasyRotate : public engine::Component {
public:
    glm::vec3 rotationSpeed{0, 0, 1};
    bool resetOnStop = true;

    const glm::vec3& RotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(glm::vec3 speed) { rotationSpeed = speed; }
    bool IsRotating() const { return isRotating; }
    void Play() { isRotating = true; }
    void Stop();

    void Update() override;

private:
    bool isRotating = false;
};

/// Shows the current locale's variant of its image, the picture named `refName` + "_" + locale ("Pictures/Title/
/// logo_en"); the source locale shows the picture the image was authored with.
class StaticImageTranslationBehavior : public engine::Component {
public:
    std::string refName;

    void LoadImageForCurrentLanguage();
    const std::string& LastAppliedLanguage() const { return lastAppliedLanguage; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void apply(const std::string& locale);

    engine::Handle<engine::Image> image;
    std::optional<engine::AssetName> authored;
    std::string lastAppliedLanguage;
    int localeTask = 0;
};

/// Turns a badge's spin and shine on or off from the flags "rot" and "shine" of its collectible.
class BadgeVFXController : public engine::Component {
public:
    engine::Handle<EasyRotate> _easyRotate;
    engine::Handle<UIShineEffectModifier> _shineEffect;

    /// Only a badge (a collectible of the category Mark) changes anything.
    void ParseAndExecuteArgsById(const std::string& badgeId);
    void ParseAndExecuteArgs(const InventoryConfigDB& item);
    void SetRotationEnabled(bool enable);
    void SetShineEnabled(bool enable);
};
