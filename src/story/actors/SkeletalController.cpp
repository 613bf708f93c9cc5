/*
 * Connects skeletal actors to the appearance grammars and drives a speaking character's mouth.
 * Printed lines and voice broadcasts are two separate sources that end in the same `Speak` and
 * `Shutup` calls, so the latest event decides how the mouth stands. Both are filtered by the
 * author id. The skeleton is looked up again for each change rather than kept.
 */
#include "story/actors/SkeletalController.h"

#include "novel/script/ScriptPlayer.h"
#include "novel/services/ServiceContainer.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"

#include <fmt/format.h>

namespace story {

VRELLIN_COMPONENT(QKSkeletalCharacterController) {
    VRELLIN_FIELD(authorId);
    VRELLIN_FIELD(allowLipSync);
}

VRELLIN_COMPONENT(QKSkeletalCommonController) {
    VRELLIN_FIELD(authorId);
}

namespace {

/// The text a reader sees: markup between angle brackets is left out.
std::string PlainText(std::string_view text) {
    // Needed because `IsSilentText` looks at the first and last characters: "<b>(笑)</b>" becomes
    // "(笑)" and is seen as a remark. A ">" outside a tag is kept, while a "<" that is never closed
    // drops the rest.
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag)
            plain += c;
    }
    return plain;
}

} // namespace

SkeletalPose PoseOf(const novel::SkeletalController& controller) {
    auto* source = controller.GetComponent<engine::SkeletonSource>();
    if (!source)
        throw engine::Error(
            fmt::format("{}: a skeletal controller needs a skeleton beside it", controller.GetGameObject().Path()));
    // The pose only borrows the skeleton and state by reference, so it is meant for immediate use,
    // not for storing.
    return {source->GetSkeleton(), source->State()};
}

void QKSkeletalCharacterController::ChangeAppearance(const std::optional<std::string>& appearance) {
    // An absent appearance changes nothing, whereas an empty string still removes the status
    // overlay.
    if (appearance)
        ApplyCharacterAppearance(PoseOf(*this), *appearance);
}

void QKSkeletalCharacterController::HandlePrintStarted(const novel::PrintedMessage& message) {
    if (message.authorId == authorId && !IsSilentText(PlainText(message.text)))
        Speak(PoseOf(*this));
}

void QKSkeletalCharacterController::HandlePrintFinished(const novel::PrintedMessage& message) {
    // Silent lines need no test here, as holding a mouth that is already held, or was never
    // started, changes nothing visible.
    if (message.authorId == authorId)
        Shutup(PoseOf(*this));
}

void QKSkeletalCharacterController::BroadcastReceived(const std::any& sender, EMessageChanel channel,
                                                      EMessageType messageType, const BroadcastArgs&) {
    // `allowLipSync` blocks voice messages only; printed lines go on moving the mouth.
    if (channel != EMessageChanel::Voice || !allowLipSync)
        return;
    // The pointer form of `any_cast` gives null for a sender of another type instead of throwing,
    // so such broadcasts are passed over.
    const auto* id = std::any_cast<std::string>(&sender);
    if (!id || *id != authorId)
        return;
    if (messageType == EMessageType::Hided)
        Shutup(PoseOf(*this));
    else if (messageType == EMessageType::Shown)
        Speak(PoseOf(*this));
}

void QKSkeletalCharacterController::OnEnable() {
    // Subscribed before the player is looked up, so voice still moves the mouth when there is no
    // player and the method returns early.
    Broadcaster::SubscribeToChannel(*this, EMessageChanel::Voice);
    auto* services = novel::ServiceContainer::Current();
    auto* player = services ? services->TryGet<novel::ScriptPlayer>() : nullptr;
    if (!player) {
        engine::Log::Error("{}: no script player, so printed lines do not move the mouth", GetGameObject().Path());
        return;
    }
    printStarted = player->PrintStarted.Listen(
        [this](const novel::PrintedMessage& message) { HandlePrintStarted(message); }, this);
    printFinished = player->PrintFinished.Listen(
        [this](const novel::PrintedMessage& message) { HandlePrintFinished(message); }, this);
}

void QKSkeletalCharacterController::OnDisable() {
    Broadcaster::UnsubscribeFromChannel(*this, EMessageChanel::Voice);
    // The handlers capture `this`, so the subscriptions must not outlive the component's active
    // time.
    printStarted.Reset();
    printFinished.Reset();
}

void QKSkeletalCommonController::ChangeAppearance(const std::optional<std::string>& appearance) {
    // Unlike the character version, an empty string leaves the actor as it is.
    if (appearance)
        ApplyCommonAppearance(PoseOf(*this), *appearance);
}

} // namespace story
