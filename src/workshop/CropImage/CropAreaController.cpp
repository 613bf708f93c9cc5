/*
 * Moves and resizes a crop frame by drag and zoom, within the area handed to Init. Both inputs
 * limit their result with the static helpers and then go through place, which keeps the frame and
 * its optional copy alike. Drag and zoom do nothing until Init has set parentRect. OnEnable
 * connects the zoom sampler, and OnDisable disconnects it again.
 */
#include "workshop/CropImage/CropAreaController.h"

#include "story/input/QKInputManager.h"

#include "engine/assets/Reflection.h"
#include "novel/services/ServiceContainer.h"

#include <algorithm>

VRELLIN_COMPONENT(CropAreaController) {
    VRELLIN_FIELD(targetRect);
}

// For an area of 1600 by 900, a target aspect of 1 and a picture aspect of 1.78, the frame is 900
// by 900.
glm::vec2 CropAreaController::InitialFrameSize(glm::vec2 area, float targetAspectRatio, float selectAspectRatio) {
    if (targetAspectRatio <= selectAspectRatio)
        return {area.y * targetAspectRatio, area.y};
    return {area.x, area.x / targetAspectRatio};
}

float CropAreaController::ZoomedHeight(float value, float height, glm::vec2 area, float frameAspect) {
    const float largest = std::min(area.y, area.x / frameAspect);
    // The upper bound is raised to MinFrameHeight because clamp needs its bounds in order; in a
    // very small area the minimum wins over fitting.
    return std::clamp(value * ZoomStep + height, MinFrameHeight, std::max(largest, MinFrameHeight));
}

glm::vec2 CropAreaController::ClampInside(glm::vec2 position, glm::vec2 frame, glm::vec2 area) {
    // An area 400 wide and a frame 100 wide leave 150 to either side of the centre. A frame larger
    // than the area gets no room and is centred.
    const glm::vec2 room = glm::max((area - frame) * 0.5f, glm::vec2{0, 0});
    return glm::clamp(position, -room, room);
}

engine::RectTransform& CropAreaController::frame() const {
    return static_cast<engine::RectTransform&>(GetTransform());
}

void CropAreaController::place(glm::vec2 size, glm::vec2 position) {
    frame().SetSize(size);
    frame().localPosition = position;
    if (targetRect) {
        targetRect->SetSize(size);
        targetRect->localPosition = position;
    }
}

void CropAreaController::Init(engine::RectTransform& parent, float targetAspectRatio, float selectAspectRatio) {
    parentRect = parent;
    place(InitialFrameSize(parent.Size(), targetAspectRatio, selectAspectRatio), {0, 0});
}

void CropAreaController::ScaleChange(float value) {
    if (value == 0 || !parentRect)
        return;
    const glm::vec2 size = frame().Size();
    const float aspect = size.x / size.y;
    const float height = ZoomedHeight(value, size.y, parentRect->Size(), aspect);
    const glm::vec2 resized{aspect * height, height};
    // Growing near an edge would push the frame out, so it is clamped again with the new size.
    place(resized, ClampInside(frame().localPosition, resized, parentRect->Size()));
}

void CropAreaController::OnBeginDrag(engine::PointerEventData& event) {
    if (!parentRect)
        return;
    dragging = true;
    dragStartPointer = parentRect->InverseTransformPoint(event.position);
    dragStartPosition = frame().localPosition;
}

void CropAreaController::OnDrag(engine::PointerEventData& event) {
    if (!dragging || !parentRect)
        return;
    // Travel is measured from the start of the drag, not from the last event, so clamping at an
    // edge builds up no drift between pointer and frame.
    const glm::vec2 travel = parentRect->InverseTransformPoint(event.position) - dragStartPointer;
    place(frame().Size(), ClampInside(dragStartPosition + travel, frame().Size(), parentRect->Size()));
}

void CropAreaController::onZoom(float value) {
    ScaleChange(value);
}

void CropAreaController::OnEnable() {
    auto* services = novel::ServiceContainer::Current();
    auto* input = services ? services->TryGet<QKInputManager>() : nullptr;
    if (input && input->TryGetSampler("StageScale", zoom))
        zoom->onChange = [this](float value) { onZoom(value); };
}

void CropAreaController::OnDisable() {
    // The callback captures this, so it is removed before the pointer to the sampler is dropped.
    if (zoom)
        zoom->onChange = nullptr;
    zoom = nullptr;
    dragging = false;
    place(frame().Size(), {0, 0});
}
