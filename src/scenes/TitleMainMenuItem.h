#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PointerEvents.h"

#include <optional>
#include <string>

/// One entry of the title menu: a marker bobs beside it while it is selected.
class TitleMainMenuItem : public engine::Component,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::ISubmitHandler {
public:
    /// Optional.
    engine::Handle<engine::Image> selectedIndicator;
    /// Optional; the backdrop can switch it on.
    engine::Handle<engine::GameObject> highlightHint;
    engine::Handle<engine::Button> btn;
    /// The toast text while selected.
    std::string text;

    void SetSelected();
    void SetUnselected();
    void SetHighlightHint(bool value);
    void StartIndicatorTween();
    void StopIndicatorTween();
    /// The engine's toast, where the scene has one: the title's one line of help about what the pointer is on.
    static void ShowToast(std::string message, float seconds);
    static void HideToast();

    void Awake() override;
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
    void OnSubmit() override;

private:
    std::string tweenId() const;
    float startY = 0;
};
