#pragma once

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/RectTransform.h"

#include <glm/vec2.hpp>

class QKInputSampler;

/// The crop frame over the picture: dragged by the pointer and resized by the "StageScale" zoom, always inside the
/// picture's area. Positions are the frame's centre relative to the area's centre.
class CropAreaController : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    static constexpr float MinFrameHeight = 50;
    static constexpr float ZoomStep = 5;

    /// The frame's visible copy, kept at the frame's size and position.
    engine::Handle<engine::RectTransform> targetRect;

    /// Lays the frame over `parent` at the largest size of `targetAspectRatio` that fits a picture of
    /// `selectAspectRatio`, centred.
    void Init(engine::RectTransform& parent, float targetAspectRatio, float selectAspectRatio);
    /// Grows (positive) or shrinks the frame by five units of height per unit of `value`.
    void ScaleChange(float value);

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData&) override {}

    void OnEnable() override;
    void OnDisable() override;

    /// The frame's size on opening: the whole height of the area when the picture is at least as wide as the
    /// frame's aspect, else its whole width.
    static glm::vec2 InitialFrameSize(glm::vec2 area, float targetAspectRatio, float selectAspectRatio);
    /// The frame's height after a zoom step, between `MinFrameHeight` and the largest that fits the area.
    static float ZoomedHeight(float value, float height, glm::vec2 area, float frameAspect);
    /// `position` moved just enough for a frame of `frame` size to lie inside `area`.
    static glm::vec2 ClampInside(glm::vec2 position, glm::vec2 frame, glm::vec2 area);

private:
    engine::RectTransform& frame() const;
    void place(glm::vec2 size, glm::vec2 position);
    void onZoom(float value);

    engine::Handle<engine::RectTransform> parentRect;
    glm::vec2 dragStartPointer{};
    glm::vec2 dragStartPosition{};
    bool dragging = false;
    QKInputSampler* zoom = nullptr;
};
