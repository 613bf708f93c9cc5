#pragma once

#include "core/Broadcaster.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"

/// The badge of new content on a menu entry: the marker shows while its cell of the saved red dots is on, and a
/// click on the entry clears it. It follows free look on the title: hidden when the look ends, shown again when it
/// starts and the dot is still on.
class RedDotHandler : public engine::Component, public IBroadcastReceiver {
public:
    engine::Handle<engine::GameObject> redDotObject;
    engine::Handle<engine::Button> button;
    /// The cell of the saved red dots ("red_dot").
    int redDotOffset = 0;

    /// Clears the dot, which saves the record, and hides the marker.
    void OnButtonClicked();
    /// The marker shows exactly while the record exists and its dot is on.
    void UpdateRedDotDisplay();
    void BroadcastReceived(const std::any& sender, EMessageChanel channel, EMessageType messageType,
                           const BroadcastArgs& args) override;

    void Awake() override;
    void OnDestroy() override;
};
