#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerEvents.h"

#include <string>

/// A menu entry drawn by a skeleton: it plays its animation while the pointer rests on it, and stands still otherwise.
class TitleMainMenuButtonBehavior : public engine::Component,
                                    public engine::IPointerEnterHandler,
                                    public engine::IPointerExitHandler {
public:
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::SkeletonGraphic> anim;
    std::string defaultAnimationName;

    engine::Button* Button() const { return btn.Get(); }

    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;

private:
    /// Only the button's own flag counts: an entry that a fading page covers still answers the pointer.
    bool answers() const { return btn && btn->interactable && anim && anim->HasSkeleton(); }
    void stand();
};
