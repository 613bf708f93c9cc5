#pragma once

#include "engine/Delegate.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Image.h"

#include <memory>
#include <optional>

namespace novel {
struct PrintedMessage;
}

/// Shows the player's own portrait, the character "我头像", on the raw image of its object once the first line
/// starts printing. The character draws itself into a texture of its own; the image stays clear until that texture
/// has been drawn once, so no empty frame shows. Disabled, the image is emptied, and the next line after it is
/// enabled again brings the portrait back.
class SkeletalAuthorImageBehavior : public engine::Component {
public:
    static constexpr const char* AuthorId = "我头像";

    /// What the image shows the portrait from: the texture the character is drawn into, or null while it has none.
    static std::shared_ptr<engine::Texture> AuthorTexture();

    /// Shows the portrait unless it shows already; nothing while the character has not been drawn.
    void HandlePrintStarted(const novel::PrintedMessage& message);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> reveal(engine::CancellationToken token);
    void stopReveal();

    engine::Handle<engine::RawImage> rawImage;
    std::optional<engine::CancellationTokenSource> revealRoutine;
    engine::Subscription printStarted;
};
