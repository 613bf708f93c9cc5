#pragma once

#include "ui/PopupCommonBase.h"

#include "engine/scene/Handle.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PointerEvents.h"

#include <optional>
#include <string>

/// A help page that may end with the game's community links. Each link's address is a setting of the build; a
/// link without one is left out, and with none the community line is hidden.
class TitleHelpDialogBehavior : public PopupCommonBase, public engine::IPointerClickHandler {
public:
    /// Holds the links, if the page has them.
    engine::Handle<engine::Label> communityText;

    /// The setting that holds the address of a link id; none for an unknown id.
    static std::optional<std::string> SettingOf(const std::string& linkId);
    /// The community line for the links that have an address, or "" when none has.
    static std::string CommunityLine();

    void OnPointerClick(engine::PointerEventData& event) override;
    void Awake() override;
};
