#include "engine/widgets/Canvas.h"

#include "engine/assets/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Mask.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIFilter.h"

#include <algorithm>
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

bool Mask::Covers(glm::vec2 world) const {
    if (shape == MaskShape::Rectangle) {
        auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
        return rect && rect->WorldBounds().Contains(world);
    }
    return std::ranges::any_of(GetComponents<Graphic>(), [world](Graphic* graphic) {
        return graphic->IsActiveAndEnabled() && graphic->Covers(world);
    });
}

bool Canvas::IsSorted() const {
    auto* parent = GetGameObject().Parent();
    return overrideSorting || !parent || !parent->GetComponentInParent<Canvas>();
}

void ApplyDesignFit(const DesignFit& fit) {
    RectTransform::SetCanvasSize(fit.canvasSize);
    GlyphAtlas::Shared().SetScale(fit.scale);
    UIFilter::SetPixelsPerUnit(fit.scale);
}

OrthographicCamera CanvasDrawer::Camera() {
    return OrthographicCamera::Showing({{0, 0}, RectTransform::CanvasSize()});
}

DrawList CanvasDrawer::Collect(Renderer& renderer) {
    std::vector<Canvas*> canvases;
    auto& scenes = SceneManager::Instance();
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (GameObject* root : scene->Roots())
            for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
                if (canvas->IsActiveAndEnabled() && canvas->IsSorted())
                    canvases.push_back(canvas);
    // Equal sort orders keep the order of the tree.
    std::vector<std::pair<Canvas*, std::size_t>> ordered;
    for (std::size_t i = 0; i < canvases.size(); ++i)
        ordered.emplace_back(canvases[i], i);
    std::ranges::sort(ordered, [](const auto& a, const auto& b) {
        return std::pair{a.first->sortOrder, a.second} < std::pair{b.first->sortOrder, b.second};
    });

    DrawList list;
    rayTargets.clear();
    shapes.clear();
    for (auto [canvas, index] : ordered) {
        GameObject& object = canvas->GetGameObject();
        auto effect = CanvasGroup::EffectOn(object);
        collect(object, renderer, list, *canvas, effect.alpha, effect.blocksRaycasts);
    }
    return list;
}

void CanvasDrawer::collect(GameObject& object, Renderer& renderer, DrawList& list, const Canvas& root, float alpha,
                           bool blocks) {
    if (!object.ActiveInHierarchy())
        return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas != &root && canvas->IsSorted())
        return;
    if (&object != &root.GetGameObject())
        for (auto* group : object.GetComponents<CanvasGroup>())
            if (group->Enabled()) {
                alpha = (group->ignoreParentGroups ? 1.0f : alpha) * group->alpha;
                blocks = (group->ignoreParentGroups || blocks) && group->blocksRaycasts;
            }
    if (alpha <= 0 && !blocks)
        return;
    if (auto* filter = object.GetComponent<UIFilter>(); filter && filter->IsActiveAndEnabled()) {
        DrawList content;
        collectContent(object, renderer, content, root, alpha, blocks);
        filter->Apply(renderer, content, list);
        return;
    }
    collectContent(object, renderer, list, root, alpha, blocks);
}

void CanvasDrawer::collectContent(GameObject& object, Renderer& renderer, DrawList& list, const Canvas& root,
                                  float alpha, bool blocks) {
    Mask* mask = object.GetComponent<Mask>();
    if (mask && !mask->IsActiveAndEnabled())
        mask = nullptr;
    bool shaped = mask && mask->shape == MaskShape::Graphic;
    // A shape is marked even where the canvas groups fade it out, since it is never seen.
    DrawList shape;
    for (auto* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsActiveAndEnabled())
            continue;
        if (shaped || (alpha > 0 && !(mask && !mask->showMaskGraphic))) {
            GraphicDrawContext context{shaped ? shape : list, renderer, alpha};
            graphic->Draw(context);
        }
        if (blocks && graphic->raycastTarget)
            rayTargets.push_back({graphic, list.CurrentClip(), shapes});
    }
    auto* maskRect = mask && !shaped ? dynamic_cast<RectTransform*>(&object.GetTransform()) : nullptr;
    if (maskRect)
        list.PushClip(maskRect->WorldBounds());
    if (shaped) {
        if (alpha > 0 && mask->showMaskGraphic)
            list.Append(shape);
        list.PushShape(shape);
        shapes.push_back(mask);
    }
    for (GameObject* child : object.Children())
        collect(*child, renderer, list, root, alpha, blocks);
    if (maskRect)
        list.PopClip();
    if (shaped) {
        list.PopShape();
        shapes.pop_back();
    }
}

void CanvasDrawer::submit(Renderer& renderer, const DrawList& list, RenderTexture* target, glm::ivec2 pixels,
                          const OrthographicCamera& camera) const {
    renderer.Begin(target, pixels, camera);
    renderer.Clear(clearColor);
    list.Submit(renderer);
    renderer.End();
}

bool CanvasDrawer::Draw(Renderer& renderer, glm::ivec2 pixels, RenderTexture* target, bool force) {
    DrawList list = Collect(renderer);
    std::size_t hash =
        list.Hash() ^ std::hash<std::string_view>{}({reinterpret_cast<const char*>(&clearColor), sizeof clearColor});
    if (!force && drawnHash == hash)
        return false;
    submit(renderer, list, target, pixels, Camera());
    drawnHash = hash;
    return true;
}

void CanvasDrawer::RenderInto(Renderer& renderer, RenderTexture& target) {
    glm::ivec2 size = target.Size();
    OrthographicCamera camera = Camera();
    float pictureAspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    if (pictureAspect > camera.size.x / camera.size.y)
        camera.size.x = camera.size.y * pictureAspect;
    else
        camera.size.y = camera.size.x / pictureAspect;
    submit(renderer, Collect(renderer), &target, size, camera);
}

Bitmap CanvasDrawer::Screenshot(Renderer& renderer, glm::ivec2 size) {
    RenderTexture target(size);
    RenderInto(renderer, target);
    return target.ReadPixels();
}

Graphic* CanvasDrawer::Raycast(glm::vec2 point) const {
    for (auto it = rayTargets.rbegin(); it != rayTargets.rend(); ++it) {
        Graphic* graphic = it->graphic.Get();
        if (graphic && (!it->clip || it->clip->Contains(point)) && graphic->Rect().ContainsWorldPoint(point) &&
            graphic->IsRaycastLocationValid(point) &&
            std::ranges::all_of(it->shapes, [point](const Handle<Mask>& mask) { return mask && mask->Covers(point); }))
            return graphic;
    }
    return nullptr;
}

} // namespace engine
