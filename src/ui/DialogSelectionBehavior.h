#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/RectTransform.h"

#include <string>
#include <vector>

/// One entry of a choice list: a band that unfolds, its text, and arrows beside it while hovered or chosen.
class SelectionItemBehavior : public engine::Component,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerExitHandler {
public:
    engine::Button* Btn = nullptr;
    engine::RectTransform* Entity = nullptr;
    engine::Image* BG = nullptr;
    engine::Label* Text = nullptr;
    engine::GameObject* ArrowLeft = nullptr;
    engine::GameObject* ArrowRight = nullptr;
    engine::CanvasGroup* CG = nullptr;

    void Init();
    void ShowArrows(bool shown);

    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
};

/// A vertical choice list: its entries unfold one after another, it waits for one tap, folds the others away and
/// tells the index of the chosen entry.
class DialogSelectionBehavior : public engine::Component {
public:
    void Init();
    /// A `checkmark` entry is an option already taken, drawn dimmed.
    void AddItem(const std::string& content, bool show, bool checkmark);
    /// Unfolds, waits for the choice and folds again.
    engine::Task<> ShowSelection();
    engine::Task<> HideSelection();
    /// The index in the order of `AddItem`, hidden entries counted; -1 while nothing is chosen.
    int GetSelectionResult() const { return selection; }
    void onClicked(int index) { selection = index; }
    const std::vector<engine::Handle<SelectionItemBehavior>>& Items() const { return items; }

private:
    void itemClicked(int index);

    std::vector<engine::Handle<SelectionItemBehavior>> items;
    int selection = -1;
    engine::Handle<engine::CanvasGroup> cg;
};
