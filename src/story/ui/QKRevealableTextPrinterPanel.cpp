/*
 * Prints dialogue by handing the accumulated text to a typewriter and waiting until it has typed
 * out. `Awake` has to come first: it finds or adds the typewriter, records its authored delays and
 * connects the sound. `Print` then shows the panel, sets name, frame and avatar, updates `shown`,
 * scales the delays and starts typing, with one request for the typing sound per message. Sound
 * goes through `IVoicePlayback`, so the panel itself needs no knowledge of the audio service once
 * it is connected.
 */
#include "story/ui/QKRevealableTextPrinterPanel.h"

#include "story/services/QKTextManager.h"

#include "novel/actors/ActorManager.h"
#include "novel/audio/AudioManager.h"
#include "novel/script/ScriptPlayer.h"
#include "novel/services/ServiceContainer.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextTypewriter.h"

VRELLIN_COMPONENT(QKRevealableTextPrinterPanel) {
    VRELLIN_FIELD(authorLabel);
    VRELLIN_FIELD(authorFrame);
    VRELLIN_FIELD(authorAvatar);
    VRELLIN_FIELD(textLabel);
    VRELLIN_FIELD(typewriter);
}

namespace {

/// The audio service as the printer hears it: a character types out with the message sound of their metadata.
class AudioServicePlayback : public IVoicePlayback {
public:
    // The audio manager is held by reference and has to outlive this object; `actors` may be null,
    // and then no typing sound plays.
    AudioServicePlayback(novel::AudioManager& audio, const novel::ActorManager* actors)
        : audio(audio), actors(actors) {}

    std::string PlayingVoice() const override { return audio.PlayingVoice(); }
    float VoiceVolume() const override { return audio.VoiceVolume(); }
    void PlayTypingSound(const std::optional<std::string>& authorId) override {
        if (!actors || !authorId)
            return;
        // A character may lack a message sound and then types silently. The playback is not
        // awaited.
        if (const auto& sound = actors->CharacterMetadata(*authorId).messageSound)
            audio.PlaySound(*sound, 1, {}).Forget();
    }

private:
    novel::AudioManager& audio;
    const novel::ActorManager* actors;
};

} // namespace

void QKRevealableTextPrinterPanel::Awake() {
    // A playback handed in before the panel wakes is kept, and the service is not looked up.
    if (auto* services = novel::ServiceContainer::Current(); services && !cachedAudioManager) {
        if (auto* audio = services->TryGet<novel::AudioManager>()) {
            servicePlayback = std::make_shared<AudioServicePlayback>(*audio, services->TryGet<novel::ActorManager>());
            // `servicePlayback` owns the object; this pointer only borrows it.
            cachedAudioManager = servicePlayback.get();
        } else {
            engine::Log::Error("QKRevealableTextPrinterPanel on '{}' finds no audio service", Name());
        }
    }
    // An assigned typewriter wins, then one already on the label's object; only after that is a
    // new one added.
    if (!typewriter && textLabel)
        typewriter = textLabel->GetGameObject().GetComponent<engine::TextTypewriter>();
    if (!typewriter && textLabel)
        typewriter = textLabel->GetGameObject().AddComponent<engine::TextTypewriter>();
    if (typewriter) {
        // Kept because `applyRevealScale` overwrites the typewriter's own delays; scaling those
        // again would compound from line to line.
        authoredDelays[0] = typewriter->normalDelay;
        authoredDelays[1] = typewriter->middlePauseDelay;
        authoredDelays[2] = typewriter->longPauseDelay;
    }
}

void QKRevealableTextPrinterPanel::applyRevealScale(float speed) {
    auto* services = novel::ServiceContainer::Current();
    auto* player = services ? services->TryGet<novel::ScriptPlayer>() : nullptr;
    // A reveal scale of 0.5 and a speed of 2 give 0.25, so a delay of 0.04 becomes 0.01. A speed
    // of zero or less counts as 1, which avoids dividing by zero.
    const float scale = (player ? player->RevealDelayScale : 1.0f) / (speed > 0 ? speed : 1.0f);
    typewriter->normalDelay = authoredDelays[0] * scale;
    typewriter->middlePauseDelay = authoredDelays[1] * scale;
    typewriter->longPauseDelay = authoredDelays[2] * scale;
}

void QKRevealableTextPrinterPanel::showAvatar(const std::optional<std::string>& authorId) {
    if (!authorAvatar)
        return;
    auto* services = novel::ServiceContainer::Current();
    auto* actors = services ? services->TryGet<novel::ActorManager>() : nullptr;
    auto picture = actors && authorId ? actors->AvatarOf(*authorId) : std::nullopt;
    if (picture)
        authorAvatar->sprite.name = *picture;
    // Without a picture the previous sprite name stays set, so the object has to be hidden.
    authorAvatar->GetGameObject().SetActive(picture.has_value());
}

void QKRevealableTextPrinterPanel::Clear() {
    // Emptied along with the label, or the next appended message would bring the old text back.
    shown.clear();
    if (typewriter)
        typewriter->StopShowingText();
    if (textLabel)
        textLabel->SetText("");
}

void QKRevealableTextPrinterPanel::SetVisible(bool value) {
    if (value != novel::CustomPanel::Visible())
        ChangeVisibility(value).Forget();
}

bool QKRevealableTextPrinterPanel::Revealing() const {
    return typewriter && typewriter->IsShowingText();
}

void QKRevealableTextPrinterPanel::PlayAuthorSound() {
    if (!cachedAudioManager)
        return;
    if (cachedAudioManager->PlayingVoice().empty() || cachedAudioManager->VoiceVolume() <= 0)
        cachedAudioManager->PlayTypingSound(author);
}

engine::Task<> QKRevealableTextPrinterPanel::Print(novel::PrintedMessage message, bool reset,
                                                   novel::PlaybackToken token) {
    if (!novel::CustomPanel::Visible())
        co_await ChangeVisibility(true, message.fadeTime);
    author = message.authorId;
    // An empty label from the script still counts as a label: the lookup below is skipped and the
    // frame is hidden. If the lookup yields no name, the id itself shows.
    auto shownName = message.authorLabel ? message.authorLabel : message.authorId;
    // A speaker without a label of the script's own shows its name in the player's language.
    if (!message.authorLabel && message.authorId)
        if (auto* services = novel::ServiceContainer::Current())
            if (auto* texts = services->TryGet<QKTextManager>())
                if (auto name = texts->GetRecordValue("CharacterNames", *message.authorId); name && !name->empty())
                    shownName = name;
    if (authorLabel)
        authorLabel->SetText(shownName.value_or(""));
    if (authorFrame)
        authorFrame->SetActive(shownName && !shownName->empty());
    showAvatar(message.authorId);
    // Appending " there" to "Hello" leaves "Hello there", and the typewriter is given that whole
    // string.
    shown = reset ? std::move(message.text) : shown + message.text;
    if (!typewriter) {
        if (textLabel)
            textLabel->SetText(shown);
        co_return;
    }
    bool done = false;
    // Listening starts before `ShowText`, so a text that finishes at once is still noticed. The
    // handler writes to a local of this coroutine, so the subscription must not outlive it.
    auto finished = typewriter->onTextShowed.Listen([&done] { done = true; }, this);
    applyRevealScale(message.speed);
    typewriter->ShowText(shown);
    PlayAuthorSound();
    // A completion request skips the typing instead of ending the wait directly. The second test
    // ends it when the typewriter has stopped without the event.
    co_await engine::WaitUntil(
        [&] {
            if (token.CompletionRequested() && typewriter->IsShowingText())
                typewriter->SkipTypewriter();
            return done || !typewriter->IsShowingText();
        },
        token.cancel);
}
