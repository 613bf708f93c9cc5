/*
 * Puts a character's render texture on the raw image of the same object when a line starts
 * printing. The texture is attached while the image is still transparent, and a coroutine lets it
 * appear at the end of that frame. From then on the image follows the actor's opacity every frame.
 * Disabling undoes all of this, so the sequence can start over after the next enable.
 */
#include "story/actors/SkeletalAuthorImageBehavior.h"

#include "novel/actors/ActorManager.h"
#include "novel/script/ScriptPlayer.h"
#include "novel/services/ServiceContainer.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(SkeletalAuthorImageBehavior) {}

std::shared_ptr<engine::RenderTexture> SkeletalAuthorImageBehavior::AuthorTexture() {
    auto* services = novel::ServiceContainer::Current();
    auto* actors = services ? services->TryGet<novel::ActorManager>() : nullptr;
    return actors ? actors->CharacterRenderTexture(AuthorId) : nullptr;
}

float SkeletalAuthorImageBehavior::AuthorOpacity() {
    auto* services = novel::ServiceContainer::Current();
    auto* actors = services ? services->TryGet<novel::ActorManager>() : nullptr;
    auto* author = actors ? actors->GetActor(AuthorId) : nullptr;
    return author ? author->Opacity() : 1.f;
}

void SkeletalAuthorImageBehavior::Awake() {
    rawImage = GetComponent<engine::RawImage>();
    // Empty until a line brings the portrait: a raw image without a texture would show a white square.
    if (rawImage && !rawImage->CurrentTexture())
        rawImage->color = engine::Color::Clear();
}

void SkeletalAuthorImageBehavior::OnEnable() {
    // Without a script player there is no subscription, and no printed line reaches the component.
    auto* services = novel::ServiceContainer::Current();
    if (auto* player = services ? services->TryGet<novel::ScriptPlayer>() : nullptr)
        printStarted = player->PrintStarted.Listen(
            [this](const novel::PrintedMessage& message) { HandlePrintStarted(message); }, this);
}

void SkeletalAuthorImageBehavior::OnDisable() {
    printStarted.Reset();
    // The pending reveal is cancelled before the image is emptied, so that it does not colour the
    // image again afterwards.
    stopReveal();
    revealed = false;
    if (rawImage) {
        rawImage->SetTexture(nullptr);
        rawImage->color = engine::Color::Clear();
    }
}

void SkeletalAuthorImageBehavior::HandlePrintStarted(const novel::PrintedMessage&) {
    // The texture on the image doubles as the mark that the portrait is already up, so later lines
    // change nothing until `OnDisable` removes it.
    if (!rawImage || rawImage->CurrentTexture())
        return;
    auto texture = AuthorTexture();
    if (!texture)
        return;
    // What an earlier scene drew must not show before the character draws again.
    texture->Clear();
    // Keeps `LateUpdate` from raising the alpha before the coroutine has run.
    revealed = false;
    rawImage->color = engine::Color::Clear();
    rawImage->SetTexture(texture->Color());
    stopReveal();
    revealRoutine.emplace();
    reveal(revealRoutine->Token()).Forget();
}

engine::Task<> SkeletalAuthorImageBehavior::reveal(engine::CancellationToken token) {
    // By the end of the frame the portrait has been drawn into its texture once.
    co_await engine::Yield(engine::Phase::EndOfFrame, token);
    // Set only after the wait; from here `LateUpdate` takes over the alpha.
    revealed = true;
    if (rawImage)
        rawImage->color = {1, 1, 1, AuthorOpacity()};
}

void SkeletalAuthorImageBehavior::LateUpdate() {
    // Only the alpha is written, as `reveal` has already made the colour white.
    if (revealed && rawImage)
        rawImage->color.a = AuthorOpacity();
}

void SkeletalAuthorImageBehavior::stopReveal() {
    if (revealRoutine)
        revealRoutine->Cancel();
    revealRoutine.reset();
}
