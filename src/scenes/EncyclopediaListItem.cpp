/*
 * Keeps one list row in step with its item: Setup stores the key and the click callback,
 * UpdateContent and SetSelected repaint the row, and a press on the button hands the row itself to
 * the callback. The row holds no unlock state, so the list's owner has to call UpdateContent again
 * after a change.
 */
#include "scenes/EncyclopediaListItem.h"

#include "state/GlobalDB.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(EncyclopediaListItem) {
    VRELLIN_FIELD(btn);
    VRELLIN_FIELD(selectedIndicator);
    VRELLIN_FIELD(unlockableIndicator);
    VRELLIN_FIELD(descText);
}

void EncyclopediaListItem::Awake() {
    if (selectedIndicator)
        selectedIndicator->SetActive(false);
    if (unlockableIndicator)
        unlockableIndicator->SetActive(false);
    if (btn)
        btn->onClick.Add(*this, &EncyclopediaListItem::HandleButtonClicked);
}

void EncyclopediaListItem::OnDestroy() {
    if (btn)
        btn->onClick.Remove(*this, &EncyclopediaListItem::HandleButtonClicked);
}

void EncyclopediaListItem::Setup(std::string itemKey, std::function<void(EncyclopediaListItem&)> onClicked) {
    key = std::move(itemKey);
    GetGameObject().SetName(key);
    onClick = std::move(onClicked);
}

void EncyclopediaListItem::UpdateContent(bool unlockable, bool unlocked) {
    if (unlockableIndicator)
        unlockableIndicator->SetActive(unlockable);
    if (!descText)
        return;
    // The list keeps undiscovered rows anonymous with plain marks; the right-hand title has its own text.
    const auto* row = GlobalDB::Instance()->InventoryData->TryGetValue(key);
    // A discovered row whose key has no table entry also gets the marks, while an entry without a
    // title gives a blank row.
    descText->SetText(unlocked && row ? row->title.value_or("") : "???");
}

void EncyclopediaListItem::SetSelected(bool selected) {
    if (selectedIndicator)
        selectedIndicator->SetActive(selected);
    if (btn)
        btn->interactable = !selected;
}

void EncyclopediaListItem::HandleButtonClicked() {
    if (onClick)
        onClick(*this);
}
