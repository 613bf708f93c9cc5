#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PointerEvents.h"

#include <string>

class QKUIManager;

/// One answer of a question list: a label on the child "Text" and the button beside it. Its label wears the font the
/// player chose, and a group of icons shows while the pointer is over it.
class QuestionItemBehavior : public engine::Component,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler {
public:
    engine::Handle<engine::GameObject> hoverIconGroup;

    engine::Label* QuestionText() const { return label.Get(); }
    engine::Button* QuestionButton() const { return button.Get(); }

    /// Finds the label and the button, puts on the current font and hides the icons; once, after the entry is made.
    void Init();
    /// Nothing for an empty name, or before the UI service is known.
    void ApplySelectedFont(std::string fontName);
    /// Hides the icons: an answer that moves out from under a still pointer hears no exit.
    void ClearHover() { showIcons(false); }

    /// Follows the font while enabled, from the UI service that runs then; one that starts later is not waited for.
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;

private:
    void showIcons(bool shown);

    engine::Handle<engine::Label> label;
    engine::Handle<engine::Button> button;
    QKUIManager* uiManager = nullptr;
};
