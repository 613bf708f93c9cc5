#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/PointerEvents.h"

#include <vector>

/// Passes every pointer and selection event it receives on to other objects, so that an item inside a list can be
/// pressed and still drag the list. Each target's own handler of that event gets the same event data.
class EventTriggerDistributor : public engine::Component,
                                public engine::IPointerEnterHandler,
                                public engine::IPointerExitHandler,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IPointerClickHandler,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler,
                                public engine::IDropHandler,
                                public engine::IScrollHandler,
                                public engine::ISelectHandler,
                                public engine::IDeselectHandler,
                                public engine::ISubmitHandler {
public:
    std::vector<engine::Handle<engine::GameObject>> targets;

    /// Appends a target; one may be listed twice.
    EventTriggerDistributor& Add(engine::GameObject& target);
    /// Removes its first listing.
    EventTriggerDistributor& Remove(engine::GameObject& target);
    /// Answers the distributor for chaining; the list stays as it is.
    EventTriggerDistributor& RemoveAll() { return *this; }

    /// Calls `call` on the `Handler` of each target object itself (not its parents), in list order.
    template <class Handler, class Call>
    void Forward(Call call) {
        for (auto target : std::vector(targets))
            if (target)
                for (auto* handler : target->GetComponents<Handler>())
                    if (dynamic_cast<engine::Component*>(handler)->IsActiveAndEnabled())
                        call(*handler);
    }

    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnDrop(engine::PointerEventData& event) override;
    void OnScroll(engine::PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;
};
