#pragma once

#include "core/Broadcaster.h"
#include "ui/DynamicTextNumber.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

#include <memory>

class GlobalData;
class IntPropValue;

/// A heads-up counter of one of the record's currencies: the first value shows plainly, later ones count.
class CounterItem : public engine::Component {
public:
    engine::Handle<engine::Image> addIcon;
    bool skipFirstUpdateAnimation = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnValueChanged(int newValue);
    /// Counts to a random number below 100; a showcase for the counter's look.
    void ShowAnim();

protected:
    /// The currency this counter follows on `record`.
    virtual IntPropValue& Watched(GlobalData& record) const = 0;
    virtual float MinDuration() const = 0;

    engine::Handle<engine::Button> btn;
    engine::Handle<DynamicTextNumber> dnum;
    bool updateFlag = false;

private:
    void listen();
    void stopListening();

    /// The record listened to; a restored backup replaces the record, and the old one's listener must go.
    std::weak_ptr<GlobalData> listened;
};

/// The stamina counter: tapped, it offers stamina for a rewarded ad, and marks when stamina is regenerating.
class StamItem : public CounterItem {
public:
    engine::Handle<engine::Label> extraText;
    engine::Handle<engine::GameObject> recoveringObj;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnValueChanged(int newValue) override;
    /// Shown while stamina is below the level at which it stops regenerating.
    void RefreshRecoverText();

protected:
    IntPropValue& Watched(GlobalData& record) const override;
    float MinDuration() const override { return 0.3f; }

private:
    void onClicked();
};

/// The piece counter; display only.
class PieceItem : public CounterItem {
public:
    void OnEnable() override;

protected:
    IntPropValue& Watched(GlobalData& record) const override;
    float MinDuration() const override { return 0.5f; }
};

/// A plain piece label fed by broadcasts on `Piece`.
class PieceBehavior : public engine::Component, public IBroadcastReceiver {
public:
    engine::Handle<engine::Label> valueText;

    void OnEnable() override;
    void OnDisable() override;
    /// Shows the record's count.
    void ForceRefresh();
    /// An integer sender is the new count; a message without one (the script command "msg") reads the record.
    void BroadcastReceived(const std::any& sender, EMessageChanel channel, EMessageType messageType,
                           const BroadcastArgs& args) override;
};
