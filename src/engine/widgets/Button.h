#pragma once

#include "engine/Delegate.h"
#include "engine/widgets/Selectable.h"

namespace engine {

/// Calls its listeners when it is clicked, or submitted while selected, and is interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Delegate<> onClick;

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;
};

} // namespace engine
