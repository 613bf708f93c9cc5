#pragma once

#include "engine/host/DesignFit.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/DrawList.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Graphic;
class Mask;

/// The root of a tree of widgets drawn over the scene. Canvases draw in their sort order, lowest first; a canvas
/// inside another draws with it unless it overrides the sorting.
class Canvas : public Component {
public:
    int sortOrder = 0;
    bool overrideSorting = false;

    /// Draws in an order of its own rather than as part of a canvas above it.
    bool IsSorted() const;
};

/// Sizes the canvas area and the glyphs for a window of that fit; call it whenever the window is refitted.
void ApplyDesignFit(const DesignFit& fit);

/// What one camera draws of a frame; with no camera, the canvases as they stand.
struct CameraPass {
    Handle<Camera> camera;
    /// The canvases that depth of field blurs, drawn first; empty while it is off.
    DrawList outOfFocus;
    DrawList list;
};

/// Collects every canvas of the loaded scenes into one frame, through the cameras that film them, draws it when it
/// changed, and answers which graphics lie under a point.
class CanvasDrawer {
public:
    /// What shows where no widget draws while no camera films the canvases.
    glm::vec4 clearColor{0, 0, 0, 1};
    /// The lens of every camera. Canvases drawn with no camera stand at no distance and stay sharp.
    DepthOfFieldSettings depthOfField;

    /// The frame as the cameras would draw it now, base cameras by depth, each followed by its stack.
    std::vector<CameraPass> Collect(Renderer& renderer);
    /// Collects and, when anything differs from the frame last drawn (or `force`), draws into the window or
    /// `target`. Answers whether it drew.
    bool Draw(Renderer& renderer, glm::ivec2 pixels, RenderTexture* target = nullptr, bool force = false);

    /// The topmost graphic under a canvas point that takes rays, as of the last collection; null for none.
    Graphic* Raycast(glm::vec2 point) const;

    /// Draws what the cameras show now into `target`; with no camera, the whole canvas fitted in and centred.
    void RenderInto(Renderer& renderer, RenderTexture& target);
    /// Draws what `camera` alone shows now into `target`, clearing as the camera does.
    void RenderCamera(Renderer& renderer, engine::Camera& camera, RenderTexture& target);
    /// A picture of `size` pixels of what `RenderInto` draws.
    Bitmap Screenshot(Renderer& renderer, glm::ivec2 size = {1280, 720});

    /// The view of the whole canvas, in canvas units from its lower left corner.
    static OrthographicCamera CanvasView();

private:
    struct RayTarget {
        Handle<Graphic> graphic;
        std::optional<Rect> clip;
        /// The shaped masks above it, each of which must cover a press.
        std::vector<Handle<Mask>> shapes;
        /// The camera that showed it; pointer points go through its view. None for a canvas drawn as it stands.
        Handle<engine::Camera> camera;
    };

    /// The sorted canvases on a layer of `cullingMask`, collected into `pass`.
    void collectCanvases(Renderer& renderer, CameraPass& pass, std::uint32_t cullingMask);
    void submit(Renderer& renderer, const std::vector<CameraPass>& passes, RenderTexture* target, glm::ivec2 pixels);
    void submitPass(Renderer& renderer, const CameraPass& pass, const engine::Camera& camera, RenderTexture* target,
                    glm::ivec2 pixels, std::size_t index);
    /// Draws the pass's out-of-focus canvases through the lens, reusing the pictures kept in slot `index` while
    /// they still show the same.
    void submitOutOfFocus(Renderer& renderer, const CameraPass& pass, const engine::Camera& camera,
                          RenderTexture* target, glm::ivec2 pixels, std::size_t index);
    void collect(GameObject& object, Renderer& renderer, DrawList& list, const Canvas& root, float alpha, bool blocks);
    /// The object's graphics and its children, below any filter on it.
    void collectContent(GameObject& object, Renderer& renderer, DrawList& list, const Canvas& root, float alpha,
                        bool blocks);

    std::vector<RayTarget> rayTargets;
    std::vector<Handle<Mask>> shapes;
    /// Set while collecting a camera's pass, for the ray targets it finds.
    Handle<engine::Camera> collectingFor;
    std::optional<std::size_t> drawnHash;

    /// A camera's out-of-focus canvases as last drawn, sharp and blurred: made again only when they change.
    struct LensPictures {
        std::size_t key = 0;
        std::unique_ptr<RenderTexture> sharp;
        std::unique_ptr<RenderTexture> blurred;
    };
    std::vector<LensPictures> lensPictures;
};

} // namespace engine
