#pragma once

#include "core/Broadcaster.h"
#include "engine/scene/Component.h"
#include "engine/skeleton/SkeletonSource.h"
#include "story/actors/SkeletalAppearance.h"

#include <optional>
#include <string>

namespace story {

/// The component on the root of a skeletal actor's template that takes the actor's appearance changes and applies them
/// to the skeleton beside it (a `SkeletonAnimation` or a `SkeletonGraphic`).
class SkeletalController : public engine::Component {
public:
    /// The actor id, compared with message authors and broadcast senders.
    std::string authorId;

    virtual void Initialize(std::string id) { authorId = std::move(id); }
    /// Applies `appearance` at once; absent changes nothing.
    virtual void ChangeAppearance(const std::optional<std::string>& appearance) = 0;

    void Awake() override;

protected:
    /// Throws `Error` when the template has no skeleton beside the controller.
    SkeletalPose Pose();

private:
    engine::SkeletonSource* source = nullptr;
};

/// A speaking character: expressions, closed eyes, slots and tracks by the character grammar, the eyes blinking, and
/// the mouth moving while its lines are revealed and while its voice is loud.
class QKSkeletalCharacterController : public SkeletalController, public IBroadcastReceiver {
public:
    /// Whether voice broadcasts move the mouth.
    bool allowLipSync = true;

    void ChangeAppearance(const std::optional<std::string>& appearance) override;
    void AllowLipSync(bool active) { allowLipSync = active; }

    /// A line starts printing: the mouth moves when it is this character's and said aloud.
    void HandlePrintStarted(const std::optional<std::string>& author, std::string_view text);
    void HandlePrintFinished(const std::optional<std::string>& author);

    void BroadcastReceived(const std::any& sender, EMessageChanel channel, EMessageType messageType,
                           const BroadcastArgs& args) override;

    void OnEnable() override;
    void OnDisable() override;
};

/// Any other skeletal actor, a prop or a background: a skin, then slots and animations by the common grammar.
class QKSkeletalCommonController : public SkeletalController {
public:
    void ChangeAppearance(const std::optional<std::string>& appearance) override;
};

} // namespace story
