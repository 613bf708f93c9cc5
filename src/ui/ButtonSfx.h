#pragma once

#include "engine/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/Selectable.h"

#include <string>

/// Plays a click sound whenever its button is clicked.
class ButtonSfx : public engine::Component {
public:
    std::string buttonClickSound = "di1";

    void PlayButtonClickSound() { PlaySfx(buttonClickSound); }
    /// Nothing for an empty name.
    void PlaySfx(const std::string& sfx);

    void Awake() override;
};

/// Plays a sound when the pointer comes over it.
class HoverButtonSfx : public engine::Component, public engine::IPointerEnterHandler {
public:
    std::string hoverSfx;
    /// On a touch screen without a mouse, its selectable stops taking keys and the pad, so a tap selects nothing.
    bool disableNavigationOnTouchPlatform = true;

    void PlaySfx(const std::string& sfx);
    void TryDisableNavigationForTouchPlatform();
    void OnPointerEnter(engine::PointerEventData& event) override { PlaySfx(hoverSfx); }

    void Awake() override { selectable = GetComponent<engine::Selectable>(); }
    void OnEnable() override { TryDisableNavigationForTouchPlatform(); }

private:
    engine::Handle<engine::Selectable> selectable;
};

/// Tells its events when the pointer comes over it and leaves.
class HoverItem : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    engine::Event<> onPointerEnter;
    engine::Event<> onPointerExit;

    void OnPointerEnter(engine::PointerEventData&) override { onPointerEnter.Invoke(); }
    void OnPointerExit(engine::PointerEventData&) override { onPointerExit.Invoke(); }
};

/// Marks content that never shows: it hides its own object as soon as it wakes.
class HEXIEBehavior : public engine::Component {
public:
    void Awake() override;
};
