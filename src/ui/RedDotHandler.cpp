/*
 * Drives a marker object from one cell of the global record. A click clears the cell and refreshes
 * the marker, and messages on the free look channel hide or refresh it.
 */
#include "ui/RedDotHandler.h"

#include "state/GlobalData.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(RedDotHandler) {
    VRELLIN_FIELD(redDotObject);
    VRELLIN_FIELD(button);
    VRELLIN_FIELD(redDotOffset);
    VRELLIN_METHOD(OnButtonClicked);
    VRELLIN_METHOD(UpdateRedDotDisplay);
}

// The marker keeps the state it was authored with until free look starts or the entry is clicked.
void RedDotHandler::Awake() {
    if (button)
        button->onClick.Listen([this] { OnButtonClicked(); }, this).Keep();
    Broadcaster::SubscribeToChannel(*this, EMessageChanel::Freelook);
}

void RedDotHandler::OnDestroy() {
    // The subscription lasts from waking to destruction, and does not follow enabling and
    // disabling.
    Broadcaster::UnsubscribeFromChannel(*this, EMessageChanel::Freelook);
}

void RedDotHandler::OnButtonClicked() {
    // Without a record there is nothing to clear, but the refresh below still runs and turns the
    // marker off.
    if (GlobalData* record = GlobalData::Instance())
        record->SetActiveRedDot(redDotOffset, false);
    UpdateRedDotDisplay();
}

void RedDotHandler::UpdateRedDotDisplay() {
    if (!redDotObject)
        return;
    GlobalData* record = GlobalData::Instance();
    redDotObject->SetActive(record && record->GetActiveRedDot(redDotOffset));
}

void RedDotHandler::BroadcastReceived(const std::any&, EMessageChanel channel, EMessageType messageType,
                                      const BroadcastArgs&) {
    if (channel != EMessageChanel::Freelook)
        return;
    // Ending hides the marker without touching the saved dot, so the next start can bring it back.
    if (messageType == EMessageType::Ended && redDotObject)
        redDotObject->SetActive(false);
    else if (messageType == EMessageType::Started)
        UpdateRedDotDisplay();
}
