#pragma once

#include "core/Broadcaster.h"
#include "novel/actors/SkeletalController.h"
#include "story/actors/SkeletalAppearance.h"

#include <optional>
#include <string>

#include "engine/Delegate.h"

namespace novel {
struct PrintedMessage;
}

namespace story {

/// A speaking character: expressions, closed eyes, slots and tracks by the character grammar, the eyes blinking, and
/// the mouth moving while its lines are printed and while its voice is loud.
class QKSkeletalCharacterController : public novel::SkeletalController,
                                      public IBroadcastReceiver,
                                      public novel::ILipSyncReceiver {
public:
    /// Whether voice broadcasts move the mouth.
    bool allowLipSync = true;

    void ChangeAppearance(const std::optional<std::string>& appearance) override;
    void AllowLipSync(bool active) override { allowLipSync = active; }

    /// A line starts printing: the mouth moves when it is this character's and said aloud.
    void HandlePrintStarted(const novel::PrintedMessage& message);
    void HandlePrintFinished(const novel::PrintedMessage& message);

    void BroadcastReceived(const std::any& sender, EMessageChanel channel, EMessageType messageType,
                           const BroadcastArgs& args) override;

    /// Listens to the voice channel and to the script player's prints; a missing player is an error.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription printStarted, printFinished;
};

/// Any other skeletal actor, a prop or a background: a skin, then slots and animations by the common grammar.
class QKSkeletalCommonController : public novel::SkeletalController {
public:
    void ChangeAppearance(const std::optional<std::string>& appearance) override;
};

/// The skeleton and tracks beside a controller. Throws `engine::Error` when the template has none.
SkeletalPose PoseOf(const novel::SkeletalController& controller);

} // namespace story
