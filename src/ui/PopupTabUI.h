#pragma once

#include "ui/PopupCommonBase.h"
#include "ui/PopupCommonUI.h"

#include "engine/scene/Handle.h"
#include "engine/widgets/Toggle.h"

#include <vector>

namespace novel {
class IInputSampler;
}

/// A popup with tabs: while it shows, the input action "Tab" steps to the previous or next tab, stopping at either
/// end. A tab chosen with the pointer leaves the stepping where it was.
class PopupTabUI : public PopupCommonUI {
public:
    /// Left to right.
    std::vector<engine::Handle<engine::Toggle>> tabs;

    const std::vector<engine::Handle<engine::Toggle>>& Tabs() const { return tabs; }
    int TabIndex() const { return tabIndex; }
    /// −1 or less steps left, 1 or more steps right; each tab's toggle is then on exactly when it is the current one.
    void HandleTabInput(float value);

    void OnDestroy() override;

protected:
    void HandleVisibilityChanged(bool visible) override;

private:
    void onTabStarted();

    int tabIndex = 0;
    novel::IInputSampler* tabInput = nullptr;
};

/// The help popup of the puzzle scene: a plain popup.
class ZuroHelpDialogBehavior : public PopupCommonBase {};
