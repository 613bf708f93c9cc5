#pragma once

#include "engine/Delegate.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Selectable.h"

#include <string>
#include <vector>

namespace engine {

class Label;

/// A button that opens its list of options over everything else. Choosing an option closes the list and shows the
/// option on the caption; a tap anywhere outside the list closes it and changes nothing.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Shows the chosen option.
    Handle<Label> captionText;
    /// The list as it opens, placed where it lies; usually an inactive child.
    Handle<GameObject> listTemplate;
    /// Inside the list, copied for each option below the last; the label below it shows the option, and a toggle
    /// on it is on for the chosen one.
    Handle<GameObject> itemTemplate;
    /// The chosen index, whenever the player or `SetValue` changes it.
    Delegate<int> onValueChanged;

    const std::vector<std::string>& Options() const { return options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& added);

    int Value() const { return value; }
    /// Clamped to the options; the listeners hear of a change.
    void SetValue(int index) { set(index, true); }
    void SetValueWithoutNotify(int index) { set(index, false); }
    /// Shows the chosen option on the caption again, as after the options changed.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(overlay); }

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;

private:
    VRELLIN_DESCRIBED(Dropdown);

    void set(int index, bool notify);
    void addItem(GameObject& item, int index, float step);

    std::vector<std::string> options;
    int value = 0;
    Handle<GameObject> overlay;
};

} // namespace engine
