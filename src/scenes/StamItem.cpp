/*
 * Shows counters that follow a currency in the global record, in two ways. The counter items
 * attach to the watched value while enabled: each change runs through OnValueChanged, which sets
 * the first number silently and lets later ones count up or down. Subclasses choose the value
 * through Watched and add their own button behaviour. The plain label instead subscribes to a
 * broadcast channel and writes the number it is sent, or the record's own when none comes.
 */
#include "scenes/StamItem.h"

#include "state/GlobalData.h"
#include "state/RewardAds.h"

#include "engine/Clock.h"
#include "engine/Format.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

namespace {

/// Stamina regenerates below this.
constexpr int FullStamina = 20;
constexpr float MaxDuration = 1.0f;

} // namespace

VRELLIN_COMPONENT(StamItem) {
    VRELLIN_FIELD(addIcon);
    VRELLIN_FIELD(skipFirstUpdateAnimation);
    VRELLIN_FIELD(extraText);
    VRELLIN_FIELD(recoveringObj);
}

VRELLIN_COMPONENT(PieceItem) {
    VRELLIN_FIELD(addIcon);
    VRELLIN_FIELD(skipFirstUpdateAnimation);
}

VRELLIN_COMPONENT(PieceBehavior) {
    VRELLIN_FIELD(valueText);
}

// Subclasses reach the button and the number through the handles filled here, so this must run
// before any enabling. A label without a DynamicTextNumber gets one added; without a label, dnum
// stays empty and value changes are ignored.
void CounterItem::Awake() {
    btn = GetComponent<engine::Button>();
    if (auto* label = GetGameObject().GetComponentInChildren<engine::Label>(true)) {
        auto& owner = label->GetGameObject();
        auto* number = owner.GetComponent<DynamicTextNumber>();
        dnum = number ? number : &owner.AddComponent<DynamicTextNumber>();
    }
}

void CounterItem::OnEnable() {
    listen();
}

void CounterItem::OnDisable() {
    stopListening();
}

// Detaching first keeps the listener from being registered twice, and the record is remembered so
// that the removal goes to the same one even if another has become current since.
void CounterItem::listen() {
    stopListening();
    auto record = GlobalData::SharedInstance();
    if (!record)
        return;
    listened = record;
    // The pointer names a virtual method, so a subclass override such as StamItem's is what runs.
    Watched(*record).AddListener({*this, &CounterItem::OnValueChanged}, true);
}

void CounterItem::stopListening() {
    // A record that has already been destroyed fails to lock and needs no removal.
    if (auto record = listened.lock())
        Watched(*record).RemoveListener({*this, &CounterItem::OnValueChanged});
    listened.reset();
}

void CounterItem::OnValueChanged(int newValue) {
    if (!dnum)
        return;
    // updateFlag is not cleared on disabling, so a counter enabled again animates to its value.
    if (skipFirstUpdateAnimation && !updateFlag) {
        dnum->SilentSet(newValue);
        updateFlag = true;
        return;
    }
    dnum->UpdateValue(newValue, MinDuration(), MaxDuration).Forget();
}

void CounterItem::ShowAnim() {
    // Only the display moves; the record keeps its value, and the next change counts on to the
    // real number.
    if (dnum)
        dnum->UpdateValue(engine::Clocks::Random().Range(0, 100), 0.3f, MaxDuration).Forget();
}

void StamItem::Awake() {
    CounterItem::Awake();
    if (recoveringObj)
        recoveringObj->SetActive(false);
    if (extraText)
        extraText->GetGameObject().SetActive(false);
    GetGameObject().SetActive(true);
}

void StamItem::OnEnable() {
    if (btn)
        btn->onClick.Add(*this, &StamItem::onClicked);
    CounterItem::OnEnable();
    RefreshRecoverText();
}

void StamItem::OnDisable() {
    if (btn)
        btn->onClick.Remove(*this, &StamItem::onClicked);
    CounterItem::OnDisable();
}

IntPropValue& StamItem::Watched(GlobalData& record) const {
    return record.stam;
}

void StamItem::RefreshRecoverText() {
    auto* record = GlobalData::Instance();
    // The mark is on at 19 and off at 20.
    if (recoveringObj && record)
        recoveringObj->SetActive(record->stam.Value() < FullStamina);
}

void StamItem::OnValueChanged(int newValue) {
    // The mark is refreshed first because the base method may return early.
    RefreshRecoverText();
    CounterItem::OnValueChanged(newValue);
}

void StamItem::onClicked() {
    // The counter follows the new stamina through its listener.
    Utils::ShowResAddSta(0, true).Forget();
}

void PieceItem::OnEnable() {
    if (addIcon)
        addIcon->GetGameObject().SetActive(false);
    if (btn)
        btn->interactable = false;
    CounterItem::OnEnable();
}

IntPropValue& PieceItem::Watched(GlobalData& record) const {
    return record.piece;
}

void PieceBehavior::OnEnable() {
    Broadcaster::SubscribeToChannel(*this, EMessageChanel::Piece);
}

void PieceBehavior::OnDisable() {
    Broadcaster::UnsubscribeFromChannel(*this, EMessageChanel::Piece);
}

void PieceBehavior::ForceRefresh() {
    if (auto* record = GlobalData::Instance(); record && valueText)
        valueText->SetText(engine::Format("{0}", record->piece.Value()));
}

void PieceBehavior::BroadcastReceived(const std::any& sender, EMessageChanel, EMessageType, const BroadcastArgs&) {
    // The pointer form of any_cast yields null on a mismatch instead of throwing. The type must be
    // exactly int: a long falls back to the record too.
    const auto* count = std::any_cast<int>(&sender);
    if (!count) {
        ForceRefresh();
        return;
    }
    if (valueText)
        valueText->SetText(engine::Format("{0}", *count));
}
