#pragma once

#include "scenes/MenuPanels.h"
#include "ui/PopupCommonBase.h"

/// Closes the notice a flow is waiting on, as the player would; false when none is up.
inline bool CloseNotice() {
    auto* notice = FindPanel<PopupCommonBase>("NotifyDialog");
    if (!notice || !notice->IsVisible())
        return false;
    notice->OnCancelClicked();
    return true;
}
