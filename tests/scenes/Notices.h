#pragma once

#include "ui/Panels.h"
#include "ui/PopupCommonBase.h"

/// Closes the notice a flow is waiting on, as the player would; false when none is up.
inline bool CloseNotice() {
    auto* notice = dynamic_cast<PopupCommonBase*>(Panels::Find("NotifyDialog"));
    if (!notice || !notice->IsVisible())
        return false;
    notice->OnCancelClicked();
    return true;
}
