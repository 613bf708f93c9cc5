#pragma once

#include "engine/Color.h"
#include "engine/assets/FieldReaders.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/PointerEvents.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// Whether keys and the pad reach a selectable through the selection. One that does not navigate is not selected by
/// a press, so a tap on a touch screen leaves no selection, and no selected look, behind.
enum class Navigation { Automatic, None };

/// A widget the player can point at, press and select. It shows its state on its target graphic, tinting the
/// graphic's own colour by the colour of each state, and on a target image also by a picture of each state. It is
/// disabled when it is not interactable or a canvas group above it is not.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable = true;
    /// The graphic that shows the state; none leaves every graphic as it is.
    Handle<Graphic> targetGraphic;
    bool tintColors = true;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Pictures the target image shows in each state; a state without one shows the image's own picture.
    bool swapSprites = false;
    AssetName highlightedSprite;
    AssetName pressedSprite;
    AssetName selectedSprite;
    AssetName disabledSprite;
    Navigation navigation = Navigation::Automatic;

    bool IsInteractable() const;
    SelectionState State() const { return state; }
    /// Makes it the selected object of the event system.
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    /// Shows `state`; the default tints the target graphic.
    virtual void ShowState(SelectionState state);
    void Refresh();

private:
    SelectionState current() const;
    void swapSprite(SelectionState shownState);

    SelectionState state = SelectionState::Normal;
    bool shown = false;
    bool hovered = false;
    bool pressed = false;
    bool selected = false;
    /// The target image's own picture, shown in the normal state.
    std::optional<AssetName> normalSprite;
};

template <>
struct EnumNames<Navigation> {
    static constexpr std::pair<std::string_view, Navigation> values[] = {{"automatic", Navigation::Automatic},
                                                                         {"none", Navigation::None}};
};

} // namespace engine
