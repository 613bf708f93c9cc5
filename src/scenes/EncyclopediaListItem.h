#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

#include <functional>
#include <string>

/// One row of the encyclopedia's list: the item's title once it is discovered, a mark while a detail waits for
/// its price, and a highlight while it is the one shown.
class EncyclopediaListItem : public engine::Component {
public:
    engine::Handle<engine::Button> btn;
    /// Both optional.
    engine::Handle<engine::GameObject> selectedIndicator;
    engine::Handle<engine::GameObject> unlockableIndicator;
    engine::Handle<engine::Label> descText;

    /// The item's id, also the row object's name.
    const std::string& Key() const { return key; }
    void Setup(std::string itemKey, std::function<void(EncyclopediaListItem&)> onClicked);
    void UpdateContent(bool unlockable, bool unlocked);
    /// A selected row cannot be picked again.
    void SetSelected(bool selected);
    void HandleButtonClicked();

    void Awake() override;
    void OnDestroy() override;

private:
    std::string key;
    std::function<void(EncyclopediaListItem&)> onClick;
};
