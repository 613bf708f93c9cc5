/*
 * Switches one icon cell between its locked, unlocked and shadow looks by toggling child objects
 * and setting the icon's sprite and colour. Init must find the children first; a missing child is
 * left out of the later changes.
 */
#include "scenes/InventoryItemBehavior.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(InventoryItemBehavior) {
    VRELLIN_FIELD(atlas);
}

void InventoryItemBehavior::Init() {
    auto& self = GetGameObject();
    lockedObj = self.Find("Locked/");
    unlockedObj = self.Find("Unlocked/");
    selectedObj = self.Find("Selected/");
    auto* icon = self.Find("InventoryIcon/");
    inventoryIconImg = icon ? icon->GetComponent<engine::Image>() : nullptr;
    toggle = GetComponent<engine::Toggle>();
}

namespace {

void show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

void InventoryItemBehavior::SetLocked() {
    show(lockedObj, true);
    show(unlockedObj, false);
    if (inventoryIconImg)
        inventoryIconImg->GetGameObject().SetActive(false);
}

void InventoryItemBehavior::SetUnlocked(const std::string& img) {
    show(lockedObj, false);
    show(unlockedObj, true);
    if (!inventoryIconImg)
        return;
    // SetLocked switches the icon's object off, so it has to be switched on again here.
    inventoryIconImg->GetGameObject().SetActive(true);
    inventoryIconImg->sprite = engine::AssetName{atlas + img};
    // White clears the black left by an earlier SetLockedShadow.
    inventoryIconImg->color = engine::Color{1, 1, 1, 1};
}

void InventoryItemBehavior::SetLockedShadow(const std::string& img) {
    // SetUnlocked resets the colour to white, so the black must be set after it.
    SetUnlocked(img);
    if (inventoryIconImg)
        inventoryIconImg->color = engine::Color{0, 0, 0, 1};
}
