#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <limits>
#include <memory>

namespace engine {

/// Light above `threshold` spills over its surroundings.
struct BloomSettings {
    bool active = false;
    float threshold = 0.9f;
    float intensity = 0;
    friend bool operator==(const BloomSettings&, const BloomSettings&) = default;
};

/// Grading of the finished frame. Exposure is in stops; contrast and saturation run from -100 to 100; the hue
/// shift is in degrees.
struct ColorAdjustmentsSettings {
    bool active = false;
    float postExposure = 0;
    float contrast = 0;
    glm::vec4 colorFilter{1, 1, 1, 1};
    float hueShift = 0;
    float saturation = 0;
    friend bool operator==(const ColorAdjustmentsSettings&, const ColorAdjustmentsSettings&) = default;
};

/// Darkens the edges towards `color`. `center` is a fraction of the frame; a rounded vignette is a circle on any
/// window, otherwise it follows the frame's shape.
struct VignetteSettings {
    bool active = false;
    glm::vec4 color{0, 0, 0, 1};
    glm::vec2 center{0.5f, 0.5f};
    float intensity = 0;
    float smoothness = 0.2f;
    bool rounded = false;
    friend bool operator==(const VignetteSettings&, const VignetteSettings&) = default;
};

/// Lines rushing out from the middle of the frame, as in a moment of shock. `tiling` is how many lines go
/// round, `scale` how far in from the edge they reach (0 to 1).
struct SpeedLineSettings {
    bool active = false;
    float tiling = 60;
    float scale = 0.5f;
    glm::vec4 color{1, 1, 1, 0.6f};
    friend bool operator==(const SpeedLineSettings&, const SpeedLineSettings&) = default;
};

/// A lens that holds one distance sharp and blurs the rest. A camera sees the canvases on the world's plane: a
/// pixel lies as far off as the point where its ray meets that plane, measured along the camera's view. The blur
/// grows with how far that is from `focusDistance`, relative to the distance itself, and reaches `aperture` canvas
/// units for what lies very far behind the focus and for anything nearer than half of it.
///
/// Canvases of sort order `inFocusFromSortOrder` and above are held sharp wherever they stand: how a panel stays
/// clear over the scene it blurs.
struct DepthOfFieldSettings {
    bool active = false;
    /// In world units, along the camera's view.
    float focusDistance = 10;
    float aperture = 8;
    int inFocusFromSortOrder = std::numeric_limits<int>::max();
    friend bool operator==(const DepthOfFieldSettings&, const DepthOfFieldSettings&) = default;
};

/// The effects of the frame, as the story scripts and the panels change them. Depth of field works inside each
/// camera's picture, as the canvases are drawn; the rest lies over the finished frame.
struct PostProcessProfile {
    BloomSettings bloom;
    ColorAdjustmentsSettings colorAdjustments;
    VignetteSettings vignette;
    SpeedLineSettings speedLines;
    DepthOfFieldSettings depthOfField;

    /// Whether any effect over the finished frame is on.
    bool AnyActive() const { return bloom.active || colorAdjustments.active || vignette.active || speedLines.active; }
    friend bool operator==(const PostProcessProfile&, const PostProcessProfile&) = default;
};

/// Draws `sharp`, what `camera` films into its viewport of `target` (the window of `windowPixels` when null), over
/// that viewport, moving each pixel towards `blurred` by how far out of focus it lies. Both pictures are of the
/// viewport's size.
void DrawDepthOfField(Renderer& renderer, RenderTexture* target, glm::ivec2 windowPixels,
                      const std::shared_ptr<Texture>& sharp, const std::shared_ptr<Texture>& blurred,
                      const Camera& camera, const DepthOfFieldSettings& settings);

/// Applies a profile to a finished frame.
class PostProcessor {
public:
    explicit PostProcessor(Renderer& renderer);

    /// Draws `frame` through the active effects into `target`, or the window of `pixels` when it is null.
    /// `seconds` moves the speed lines.
    void Apply(const std::shared_ptr<Texture>& frame, RenderTexture* target, glm::ivec2 pixels,
               const PostProcessProfile& profile, float seconds);

private:
    Renderer& renderer;
    std::shared_ptr<Shader> brightPass;
    std::shared_ptr<Shader> grading;
    std::unique_ptr<RenderTexture> bloomed;
};

} // namespace engine
