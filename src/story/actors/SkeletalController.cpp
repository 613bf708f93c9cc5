#include "story/actors/SkeletalController.h"

#include "engine/Errors.h"
#include "engine/assets/Reflection.h"

#include <fmt/format.h>

namespace story {

VRELLIN_COMPONENT(QKSkeletalCharacterController) {
    VRELLIN_FIELD(authorId);
    VRELLIN_FIELD(allowLipSync);
}

VRELLIN_COMPONENT(QKSkeletalCommonController) {
    VRELLIN_FIELD(authorId);
}

void SkeletalController::Awake() {
    source = GetComponent<engine::SkeletonSource>();
}

SkeletalPose SkeletalController::Pose() {
    if (!source)
        source = GetComponent<engine::SkeletonSource>();
    if (!source)
        throw engine::Error(
            fmt::format("{}: a skeletal controller needs a skeleton beside it", GetGameObject().Path()));
    return {source->GetSkeleton(), source->State()};
}

void QKSkeletalCharacterController::ChangeAppearance(const std::optional<std::string>& appearance) {
    if (appearance)
        ApplyCharacterAppearance(Pose(), *appearance);
}

void QKSkeletalCharacterController::HandlePrintStarted(const std::optional<std::string>& author,
                                                       std::string_view text) {
    if (author == authorId && !IsSilentText(text))
        Speak(Pose());
}

void QKSkeletalCharacterController::HandlePrintFinished(const std::optional<std::string>& author) {
    if (author == authorId)
        Shutup(Pose());
}

void QKSkeletalCharacterController::BroadcastReceived(const std::any& sender, EMessageChanel channel,
                                                      EMessageType messageType, const BroadcastArgs&) {
    if (channel != EMessageChanel::Voice || !allowLipSync)
        return;
    const auto* id = std::any_cast<std::string>(&sender);
    if (!id || *id != authorId)
        return;
    if (messageType == EMessageType::Hided)
        Shutup(Pose());
    else if (messageType == EMessageType::Shown)
        Speak(Pose());
}

void QKSkeletalCharacterController::OnEnable() {
    Broadcaster::SubscribeToChannel(*this, EMessageChanel::Voice);
}

void QKSkeletalCharacterController::OnDisable() {
    Broadcaster::UnsubscribeFromChannel(*this, EMessageChanel::Voice);
}

void QKSkeletalCommonController::ChangeAppearance(const std::optional<std::string>& appearance) {
    if (appearance)
        ApplyCommonAppearance(Pose(), *appearance);
}

} // namespace story
