/*
 * Turns the canvases of the loaded scenes into draw lists, one pass for each camera that films,
 * and draws those passes into a target. `Collect` walks the tree and fills the passes and, on the
 * way, `rayTargets`; `submit` then draws the passes in order. `Draw` hashes what was collected and
 * leaves the submit out when the hash is the one drawn last. `Raycast` looks only through the ray
 * targets of the last collection, so it depends on a collection having run before it.
 */
#include "engine/widgets/Canvas.h"

#include "engine/assets/FieldReaders.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Mask.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/SceneRenderer.h"
#include "engine/widgets/UIFilter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

namespace engine {

VRELLIN_COMPONENT(Canvas) {
    VRELLIN_FIELD(sortOrder);
    VRELLIN_FIELD(overrideSorting);
}

VRELLIN_COMPONENT(Mask) {
    VRELLIN_FIELD(shape);
    VRELLIN_FIELD(showMaskGraphic);
}

// A graphic mask covers what any active graphic on its own object covers, so one without such a
// graphic covers nothing. A rectangle mask needs a `RectTransform`, and covers nothing without
// one.
bool Mask::Covers(glm::vec2 world) const {
    if (shape == MaskShape::Rectangle) {
        auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
        return rect && rect->WorldBounds().Contains(world);
    }
    bool covers = false;
    ForEachComponentOf<Graphic>(GetGameObject(), [&covers, world](Graphic& graphic) {
        covers = covers || (graphic.IsActiveAndEnabled() && graphic.Covers(world));
    });
    return covers;
}

// True for a canvas that is drawn by its own sort order: one that overrides, or has no canvas
// above it. The search starts at the parent, or the canvas would find itself. The others are drawn
// as part of the canvas above them.
bool Canvas::IsSorted() const {
    auto* parent = GetGameObject().Parent();
    return overrideSorting || !parent || !FirstComponentInParentOf<Canvas>(*parent);
}

// All three values are shared by the whole program and come from one fit, so they are set
// together.
void ApplyDesignFit(const DesignFit& fit) {
    RectTransform::SetCanvasSize(fit.canvasSize);
    GlyphAtlas::Shared().SetScale(fit.scale);
    UIFilter::SetPixelsPerUnit(fit.scale);
}

OrthographicCamera CanvasDrawer::CanvasView() {
    return OrthographicCamera::Showing({{0, 0}, RectTransform::CanvasSize()});
}

namespace {

/// The loaded scenes, the one that lasts for the run last.
std::array<Scene*, 2> loadedScenes() {
    auto& scenes = SceneManager::Instance();
    return {&scenes.ActiveScene(), &scenes.PersistentScene()};
}

// Hashes the raw bytes, so `T` has to be plain data without padding. Equal values with different
// bytes, such as 0.0 and -0.0, give different hashes.
template <class T>
std::size_t hashOfBytes(const T& value) {
    return std::hash<std::string_view>{}({reinterpret_cast<const char*>(&value), sizeof value});
}

// The order of mixing counts: the same values mixed in another order give another hash, so swapped
// draw lists are noticed.
void mixHash(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

/// Canvas units into the world, where the canvas's middle is the origin.
glm::mat4 canvasToWorld() {
    // With a canvas of 1920 by 1080, the corner (0, 0) goes to (-960, -540) and the point (960,
    // 540) to the origin.
    auto half = RectTransform::CanvasSize() * 0.5f;
    return glm::translate(glm::mat4{1}, {-half, 0});
}

/// Sorted by `key`; equal keys keep the order of the tree.
template <class T>
std::vector<T*> inTreeOrderBy(const std::vector<T*>& found, int T::* key) {
    // The sort is not a stable one, so each element carries its index to break ties: keys 1, 0, 1
    // come out as elements 1, 0, 2.
    std::vector<std::pair<T*, std::size_t>> ordered;
    for (std::size_t i = 0; i < found.size(); ++i)
        ordered.emplace_back(found[i], i);
    std::ranges::sort(ordered, [key](const auto& a, const auto& b) {
        return std::pair{a.first->*key, a.second} < std::pair{b.first->*key, b.second};
    });
    std::vector<T*> sorted;
    for (auto [each, index] : ordered)
        sorted.push_back(each);
    return sorted;
}

/// The active cameras and the canvases that sort themselves in the loaded scenes, in tree order.
struct Views {
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
};

// An inactive object ends its whole branch, while a disabled component only leaves itself out.
// Parents come before children, which gives the tree order that the later sorts fall back on.
void gatherViews(const GameObject& object, Views& views) {
    if (!object.ActiveInHierarchy())
        return;
    for (const auto& component : object.Components()) {
        if (auto* camera = ComponentAs<Camera>(component.get()); camera && camera->IsActiveAndEnabled())
            views.cameras.push_back(camera);
        // A canvas that is not sorted is left out here, since `collect` reaches it through the
        // canvas above it and it would be drawn twice.
        if (auto* canvas = ComponentAs<Canvas>(component.get());
            canvas && canvas->IsActiveAndEnabled() && canvas->IsSorted())
            views.canvases.push_back(canvas);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        gatherViews(object.Child(i), views);
}

Views loadedViews() {
    Views views;
    for (Scene* scene : loadedScenes())
        for (GameObject* root : scene->Roots())
            gatherViews(*root, views);
    return views;
}

// Overlay cameras are taken out because they film only through the stack of a base camera. The
// list comes by value, so the caller's stays whole.
std::vector<Camera*> baseCamerasOf(std::vector<Camera*> cameras) {
    std::erase_if(cameras, [](Camera* camera) { return camera->overlay; });
    return inTreeOrderBy(cameras, &Camera::depth);
}

/// The canvases that `Collect` found for all its passes, which each pass would otherwise look for again in the
/// whole tree; null outside it.
const std::vector<Canvas*>* collectedCanvases = nullptr;

} // namespace

std::vector<CameraPass> CanvasDrawer::Collect(Renderer& renderer) {
    rayTargets.clear();
    std::vector<CameraPass> passes;
    const Views views = loadedViews();
    collectedCanvases = &views.canvases;
    // The pointer leads into the local `views`. This guard is declared after it and so is
    // destroyed first, which resets the pointer on every way out, exceptions included.
    struct Forget {
        ~Forget() { collectedCanvases = nullptr; }
    } forget;
    auto cameras = baseCamerasOf(views.cameras);
    if (cameras.empty()) {
        // Without a base camera there is one pass with no camera and every layer bit set; `submit`
        // knows this case by the empty camera.
        collectCanvases(renderer, passes.emplace_back(), ~0u);
        return passes;
    }
    // The reference to the new pass holds while it is filled, since `passes` grows only with the
    // next call.
    auto film = [&](Camera& camera) {
        auto& pass = passes.emplace_back();
        pass.camera = camera;
        collectCanvases(renderer, pass, camera.cullingMask);
    };
    for (Camera* base : cameras) {
        film(*base);
        for (const auto& handle : base->stack) {
            Camera* overlay = handle.Get();
            if (!overlay)
                continue;
            if (overlay->IsActiveAndEnabled()) {
                film(*overlay);
                continue;
            }
            // A switched-off overlay draws nothing, yet what it would show still takes the pointer: so a tap on
            // hidden panels can bring them back.
            CameraPass unseen;
            // The draw lists go away with `unseen` at the end of the loop body; only the entries
            // in `rayTargets` stay.
            unseen.camera = *overlay;
            collectCanvases(renderer, unseen, overlay->cullingMask);
        }
    }
    return passes;
}

// Searches the tree itself when called outside `Collect`, as `RenderCamera` does. The mask is
// tested against the layer of the canvas's object alone; the layers of its children are not looked
// at.
void CanvasDrawer::collectCanvases(Renderer& renderer, CameraPass& pass, std::uint32_t cullingMask) {
    std::vector<Canvas*> canvases = collectedCanvases ? *collectedCanvases : loadedViews().canvases;
    std::erase_if(canvases, [cullingMask](Canvas* canvas) {
        return !(cullingMask & Camera::LayerBit(canvas->GetGameObject().Layer()));
    });
    // Each ray target is stamped with this camera, so that `Raycast` can take the pointer through
    // the same view.
    collectingFor = pass.camera;
    shapes.clear();
    bool lens = depthOfField.active && pass.camera;
    for (Canvas* canvas : inTreeOrderBy(canvases, &Canvas::sortOrder)) {
        GameObject& object = canvas->GetGameObject();
        // `collect` passes over the groups on the canvas's own object, so their effect has to come
        // in through these starting values.
        auto effect = CanvasGroup::EffectOn(object);
        // With `inFocusFromSortOrder` at 10, a canvas of order 9 is blurred and one of order 10 is
        // sharp.
        bool blurred = lens && canvas->sortOrder < depthOfField.inFocusFromSortOrder;
        collect(object, renderer, blurred ? pass.outOfFocus : pass.list, *canvas, effect.alpha, effect.blocksRaycasts);
    }
    collectingFor = {};
}

void CanvasDrawer::collect(GameObject& object, Renderer& renderer, DrawList& list, const Canvas& root, float alpha,
                           bool blocks) {
    if (!object.ActiveInHierarchy())
        return;
    // Another sorted canvas is gathered on its own, so its branch stops here. If that canvas is
    // disabled, `gatherViews` leaves it out too and its content is not drawn at all.
    if (auto* canvas = FirstComponentOf<Canvas>(object); canvas && canvas != &root && canvas->IsSorted())
        return;
    if (&object != &root.GetGameObject())
        ForEachComponentOf<CanvasGroup>(object, [&alpha, &blocks](const CanvasGroup& group) {
            if (group.Enabled()) {
                // An alpha of 0.5 from above and a group of 0.5 make 0.25, or 0.5 if the group
                // ignores its parents. Blocking once switched off stays off further down unless a
                // group ignores its parents.
                alpha = (group.ignoreParentGroups ? 1.0f : alpha) * group.alpha;
                blocks = (group.ignoreParentGroups || blocks) && group.blocksRaycasts;
            }
        });
    // A fully faded branch that still blocks goes on, because its graphics must be recorded as ray
    // targets.
    if (alpha <= 0 && !blocks)
        return;
    // The whole branch goes into a list of its own first, so that the filter gets it as one piece
    // and adds its result to `list`.
    if (auto* filter = FirstComponentOf<UIFilter>(object); filter && filter->IsActiveAndEnabled()) {
        DrawList content;
        collectContent(object, renderer, content, root, alpha, blocks);
        filter->Apply(renderer, content, list);
        return;
    }
    collectContent(object, renderer, list, root, alpha, blocks);
}

// Adds the object's own graphics, then its scene renderers, then its children, so children lie on
// top. Ray targets are recorded in the same order, which `Raycast` relies on.
void CanvasDrawer::collectContent(GameObject& object, Renderer& renderer, DrawList& list, const Canvas& root,
                                  float alpha, bool blocks) {
    Mask* mask = FirstComponentOf<Mask>(object);
    if (mask && !mask->IsActiveAndEnabled())
        mask = nullptr;
    bool shaped = mask && mask->shape == MaskShape::Graphic;
    // A shape is marked even where the canvas groups fade it out, since it is never seen.
    DrawList shape;
    ForEachComponentOf<Graphic>(object, [&](Graphic& graphic) {
        if (!graphic.IsActiveAndEnabled())
            return;
        // Under a graphic mask the graphics go into `shape` instead of the list. Otherwise they
        // are drawn only when visible and not hidden by `showMaskGraphic`.
        if (shaped || (alpha > 0 && !(mask && !mask->showMaskGraphic))) {
            GraphicDrawContext context{shaped ? shape : list, renderer, alpha};
            graphic.Draw(context);
        }
        // Clip and shapes are recorded before this object's own mask is pushed, so a mask limits
        // its children and not its own graphics.
        if (blocks && graphic.raycastTarget)
            rayTargets.push_back({&graphic, list.CurrentClip(), shapes, collectingFor});
    });
    if (alpha > 0)
        ForEachComponentOf<SceneRenderer>(object, [&](SceneRenderer& drawn) {
            if (!drawn.IsActiveAndEnabled())
                return;
            GraphicDrawContext context{list, renderer, alpha};
            drawn.Draw(context);
        });
    auto* maskRect = mask && !shaped ? ComponentAs<RectTransform>(&object.GetTransform()) : nullptr;
    if (maskRect)
        list.PushClip(maskRect->WorldBounds());
    if (shaped) {
        // The shape is appended as a visible picture before it is pushed as a mask, so it lies
        // beneath the children.
        if (alpha > 0 && mask->showMaskGraphic)
            list.Append(shape);
        list.PushShape(shape);
        shapes.push_back(mask);
    }
    // By index rather than through a copied list, which every node of every frame would pay for; a child that a
    // graphic's drawing adds is drawn too.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        collect(object.Child(i), renderer, list, root, alpha, blocks);
    // Each pop matches a push above under the same condition; without it the mask would go on to
    // cut the siblings that follow.
    if (maskRect)
        list.PopClip();
    if (shaped) {
        list.PopShape();
        shapes.pop_back();
    }
}

// A null target means the window, whose size is `pixels`. `index` is the place of the pass and
// picks its kept lens pictures.
void CanvasDrawer::submitPass(Renderer& renderer, const CameraPass& pass, const Camera& camera, RenderTexture* target,
                              glm::ivec2 pixels, std::size_t index) {
    auto size = target ? target->Size() : pixels;
    glm::mat4 viewProjection = camera.ViewProjection(size) * canvasToWorld();
    Rect viewport = camera.PixelViewport(size);
    renderer.Begin(target, pixels, viewProjection, viewport);
    // Any other clear flag leaves what earlier passes drew, colour and stencil alike.
    if (camera.clearFlags == CameraClear::Color)
        renderer.Clear(camera.backgroundColor);
    else if (camera.clearFlags == CameraClear::DepthOnly)
        renderer.ClearStencil();
    if (!pass.outOfFocus.IsEmpty()) {
        // The lens draws into textures of its own, so the current pass has to end first. The
        // second `Begin` is not followed by a clear, which would wipe the blurred canvases from
        // beneath the sharp ones.
        renderer.End();
        submitOutOfFocus(renderer, pass, camera, target, pixels, index);
        renderer.Begin(target, pixels, viewProjection, viewport);
    }
    pass.list.Submit(renderer);
    renderer.End();
}

void CanvasDrawer::submitOutOfFocus(Renderer& renderer, const CameraPass& pass, const Camera& camera,
                                    RenderTexture* target, glm::ivec2 pixels, std::size_t index) {
    auto size = target ? target->Size() : pixels;
    Rect viewport = camera.PixelViewport(size);
    // At least one pixel each way, so that a tiny viewport still gives a texture with a size.
    glm::ivec2 picture = glm::max(glm::ivec2(glm::round(viewport.Size())), glm::ivec2{1});
    // The aperture is in canvas units, as the camera's picture spans the canvas's height.
    float radius =
        std::max(depthOfField.aperture, 0.0f) * static_cast<float>(picture.y) / RectTransform::CanvasSize().y;
    // The projection follows the viewport's shape alone, so the target's serves the picture of the viewport.
    glm::mat4 viewProjection = camera.ViewProjection(size) * canvasToWorld();

    if (lensPictures.size() <= index)
        lensPictures.resize(index + 1);
    auto& kept = lensPictures[index];
    // The key holds all that the two pictures depend on besides their size, which is compared by
    // itself. While both match, drawing and blurring are left out and only the final composition
    // runs.
    std::size_t key = pass.outOfFocus.Hash();
    mixHash(key, hashOfBytes(viewProjection));
    mixHash(key, hashOfBytes(radius));
    if (!kept.sharp || kept.sharp->Size() != picture || kept.key != key) {
        if (!kept.sharp || kept.sharp->Size() != picture) {
            kept.sharp = std::make_unique<RenderTexture>(picture);
            kept.blurred = std::make_unique<RenderTexture>(picture);
        }
        renderer.Begin(kept.sharp.get(), picture, viewProjection, {{0, 0}, glm::vec2{picture}});
        renderer.Clear({0, 0, 0, 0});
        pass.outOfFocus.Submit(renderer);
        renderer.End();
        Blur(renderer, kept.sharp->Color(), *kept.blurred, radius);
        kept.key = key;
    }
    DrawDepthOfField(renderer, target, pixels, kept.sharp->Color(), kept.blurred->Color(), camera, depthOfField);
}

void CanvasDrawer::submit(Renderer& renderer, const std::vector<CameraPass>& passes, RenderTexture* target,
                          glm::ivec2 pixels) {
    // Two pictures of the screen for each camera: kept while the lens is on, made again when it comes back.
    if (!depthOfField.active)
        lensPictures.clear();
    auto size = target ? target->Size() : pixels;
    // For a canvas of 1920 by 1080 and a target of 2000 by 1000, the aspect 2 is wider than the
    // canvas's, so the view grows to 2160 by 1080. A narrower target makes the view taller
    // instead, so the canvas is never cropped.
    if (passes.size() == 1 && !passes.front().camera) {
        // Uncovered by any camera, the whole canvas fills the target, fitted in and centred.
        OrthographicCamera view = CanvasView();
        float pictureAspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        if (pictureAspect > view.size.x / view.size.y)
            view.size.x = view.size.y * pictureAspect;
        else
            view.size.y = view.size.x / pictureAspect;
        renderer.Begin(target, pixels, view);
        renderer.Clear(clearColor);
        passes.front().list.Submit(renderer);
        renderer.End();
        return;
    }
    // Around a letterboxed or pillarboxed camera the target shows black.
    renderer.Begin(target, pixels, CanvasView());
    renderer.Clear({0, 0, 0, 1});
    renderer.End();
    // A pass whose camera is gone is passed over, but the index still counts it, so the other
    // passes keep their own lens pictures.
    for (std::size_t index = 0; index < passes.size(); ++index)
        if (const Camera* camera = passes[index].camera.Get())
            submitPass(renderer, passes[index], *camera, target, pixels, index);
}

namespace {

// Decides whether `Draw` has to submit again, so whatever changes the picture without changing the
// draw lists must be mixed in here. The sort order where focus begins needs no mixing, as it shows
// in how canvases are split between the two lists.
std::size_t frameHash(const std::vector<CameraPass>& passes, glm::vec4 clearColor, const DepthOfFieldSettings& lens) {
    std::size_t hash = hashOfBytes(clearColor);
    auto mix = [&hash](std::size_t value) { mixHash(hash, value); };
    if (lens.active) {
        mix(hashOfBytes(lens.focusDistance));
        mix(hashOfBytes(lens.aperture));
    }
    for (const auto& pass : passes) {
        mix(pass.outOfFocus.Hash());
        mix(pass.list.Hash());
        if (const Camera* camera = pass.camera.Get()) {
            // The matrix only serves to notice a change of the camera, so any size does as long as
            // it is the same each time.
            mix(hashOfBytes(camera->ViewProjection({1920, 1080})));
            mix(hashOfBytes(camera->viewport));
            mix(hashOfBytes(camera->backgroundColor));
            mix(static_cast<std::size_t>(camera->clearFlags));
        }
    }
    return hash;
}

} // namespace

// Answers whether it drew. The collection runs even when the drawing is left out, which keeps the
// ray targets current. The hash covers neither `pixels` nor the target; `force` draws whatever the
// hash says.
bool CanvasDrawer::Draw(Renderer& renderer, glm::ivec2 pixels, RenderTexture* target, bool force) {
    auto passes = Collect(renderer);
    std::size_t hash = frameHash(passes, clearColor, depthOfField);
    if (!force && drawnHash == hash)
        return false;
    submit(renderer, passes, target, pixels);
    drawnHash = hash;
    return true;
}

// Leaves `drawnHash` alone, so the next `Draw` still compares with its own last frame, but the ray
// targets are collected anew.
void CanvasDrawer::RenderInto(Renderer& renderer, RenderTexture& target) {
    submit(renderer, Collect(renderer), &target, target.Size());
}

void CanvasDrawer::RenderCamera(Renderer& renderer, Camera& camera, RenderTexture& target) {
    CameraPass pass;
    pass.camera = camera;
    // Collecting adds ray targets for this camera, so the list is put back afterwards and the
    // pointer still meets what the last full collection found.
    auto kept = rayTargets;
    collectCanvases(renderer, pass, camera.cullingMask);
    rayTargets = std::move(kept);
    // Uses the lens pictures of index 0, which the first pass of a frame uses too; if size or key
    // differ, each makes them again.
    submitPass(renderer, pass, camera, &target, target.Size(), 0);
}

Bitmap CanvasDrawer::Screenshot(Renderer& renderer, glm::ivec2 size) {
    RenderTexture target(size);
    RenderInto(renderer, target);
    return target.ReadPixels();
}

// Goes backwards because what was recorded last was drawn on top, so the first hit is the front
// one. Null means that nothing was hit.
Graphic* CanvasDrawer::Raycast(glm::vec2 screenPoint) const {
    auto canvasSize = RectTransform::CanvasSize();
    for (auto it = rayTargets.rbegin(); it != rayTargets.rend(); ++it) {
        glm::vec2 point = screenPoint;
        if (const Camera* camera = it->camera.Get()) {
            // The canvas stands for the window here, so its units serve as the camera's pixels.
            auto onPlane = camera->ScreenToPlane(screenPoint, glm::ivec2{glm::round(canvasSize)});
            // A point with no place on this camera's plane rules out only this target; those of
            // other cameras are still tried.
            if (!onPlane)
                continue;
            // The plane has its origin in the canvas's middle: on a canvas of 1920 by 1080, (0, 0)
            // there becomes (960, 540) in canvas units.
            point = *onPlane + canvasSize * 0.5f;
        }
        Graphic* graphic = it->graphic.Get();
        // No clip means no limit, and an empty list of shapes passes. Otherwise every mask must
        // cover the point, and a mask that is gone counts as not covering it.
        if (graphic && (!it->clip || it->clip->Contains(point)) && graphic->Rect().ContainsWorldPoint(point) &&
            graphic->IsRaycastLocationValid(point) &&
            std::ranges::all_of(it->shapes, [point](const Handle<Mask>& mask) { return mask && mask->Covers(point); }))
            return graphic;
    }
    return nullptr;
}

} // namespace engine
