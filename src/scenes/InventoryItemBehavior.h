#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Toggle.h"

#include <string>

/// A collection item's icon cell: locked, unlocked, or unlocked but drawn as a black outline that only hints at
/// what the item is. Its children are "Locked", "Unlocked", "Selected" and "InventoryIcon".
class InventoryItemBehavior : public engine::Component {
public:
    /// The catalogue folder of the small icons, each named after the item's picture, with its closing "/".
    std::string atlas = "UI/Icons/";

    void Init();
    void SetLocked();
    void SetUnlocked(const std::string& img);
    void SetLockedShadow(const std::string& img);

    engine::GameObject* LockedObject() const { return lockedObj.Get(); }
    engine::GameObject* UnlockedObject() const { return unlockedObj.Get(); }
    engine::GameObject* SelectedObject() const { return selectedObj.Get(); }
    engine::Image* Icon() const { return inventoryIconImg.Get(); }
    engine::Toggle* CellToggle() const { return toggle.Get(); }

    void Awake() override { Init(); }

private:
    engine::Handle<engine::GameObject> lockedObj;
    engine::Handle<engine::GameObject> unlockedObj;
    engine::Handle<engine::GameObject> selectedObj;
    engine::Handle<engine::Image> inventoryIconImg;
    engine::Handle<engine::Toggle> toggle;
};
