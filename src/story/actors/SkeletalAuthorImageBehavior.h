#pragma once

#include "engine/Delegate.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Image.h"

#include <memory>
#include <optional>

namespace novel {
struct PrintedMessage;
}

/// Shows the player's own portrait, the character "我头像", on the raw image of its object once the first line
/// starts printing. The character set-up gives that character a texture to be drawn into (`renderTexture` in the
/// actor configuration); the image stays clear until the texture has been drawn once, so no stale frame shows.
/// It fades with the character. Disabled, the image is emptied, and the next line after it is enabled again brings the
/// portrait back.
class SkeletalAuthorImageBehavior : public engine::Component {
public:
    static constexpr const char* AuthorId = "我头像";

    /// The texture the character is drawn into; null when its metadata gives it none or no actor service runs.
    static std::shared_ptr<engine::RenderTexture> AuthorTexture();
    /// How far the character is shown, 0 to 1 as it fades; 1 while it has no actor yet, whose texture is empty.
    static float AuthorOpacity();

    /// Shows the portrait unless it shows already; nothing while the character has no texture.
    void HandlePrintStarted(const novel::PrintedMessage& message);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Task<> reveal(engine::CancellationToken token);
    void stopReveal();

    engine::Handle<engine::RawImage> rawImage;
    std::optional<engine::CancellationTokenSource> revealRoutine;
    engine::Subscription printStarted;
    bool revealed = false;
};
