#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollRect.h"

#include <vector>

/// A horizontal carousel over a scroll view: equal items in a row, the one nearest the centre is the selection and
/// drawn at full size, the others at three quarters; after a drag or a click the row glides to centre the chosen one.
class ScrollListViewBehavior : public engine::Component,
                               public engine::IPointerClickHandler,
                               public engine::IBeginDragHandler,
                               public engine::IEndDragHandler {
public:
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::RectTransform> itemRoot;
    engine::Handle<engine::RectTransform> leftSpacer;
    engine::Handle<engine::RectTransform> rightSpacer;
    engine::Handle<engine::RectTransform> viewport;
    engine::Handle<engine::RectTransform> content;
    glm::vec2 itemSize{100, 100};

    /// Replaces the items; the first one is centred.
    void Setup(std::vector<engine::RectTransform*> objs);
    /// Glides to centre `obj`; none only stops the glide.
    void SnapTo(engine::RectTransform* obj);
    void SetActiveScrollListView(bool sw);
    engine::RectTransform* CurrentSelection() const { return currentSelection.Get(); }

    void OnEnable() override { isDrag = false; }
    void Update() override;
    void OnPointerClick(engine::PointerEventData& event) override;
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

private:
    engine::Task<> revealItems();

    std::vector<engine::Handle<engine::RectTransform>> objList;
    engine::Handle<engine::RectTransform> currentSelection;
    engine::Tween snapTween;
    bool isDrag = false;
};
