#include "story/ui/QKRevealableTextPrinterPanel.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextTypewriter.h"

VRELLIN_COMPONENT(QKRevealableTextPrinterPanel) {
    VRELLIN_FIELD(authorLabel);
    VRELLIN_FIELD(authorFrame);
    VRELLIN_FIELD(textLabel);
    VRELLIN_FIELD(typewriter);
}

void QKRevealableTextPrinterPanel::Awake() {
    if (!typewriter && textLabel)
        typewriter = textLabel->GetGameObject().GetComponent<engine::TextTypewriter>();
    if (!typewriter && textLabel)
        typewriter = textLabel->GetGameObject().AddComponent<engine::TextTypewriter>();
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
    auto shownName = message.authorLabel ? message.authorLabel : message.authorId;
    if (authorLabel)
        authorLabel->SetText(shownName.value_or(""));
    if (authorFrame)
        authorFrame->SetActive(shownName && !shownName->empty());
    shown = reset ? std::move(message.text) : shown + message.text;
    if (!typewriter) {
        if (textLabel)
            textLabel->SetText(shown);
        co_return;
    }
    if (!pace)
        pace = Pace{typewriter->normalDelay, typewriter->middlePauseDelay, typewriter->longPauseDelay};
    const float speed = message.speed > 0 ? message.speed : 1.f;
    typewriter->normalDelay = pace->normal / speed;
    typewriter->middlePauseDelay = pace->middlePause / speed;
    typewriter->longPauseDelay = pace->longPause / speed;
    bool done = false;
    auto finished = typewriter->onTextShowed.Listen([&done] { done = true; }, this);
    typewriter->ShowText(shown);
    PlayAuthorSound();
    co_await engine::WaitUntil(
        [&] {
            if (token.CompletionRequested() && typewriter->IsShowingText())
                typewriter->SkipTypewriter();
            return done || !typewriter->IsShowingText();
        },
        token.cancel);
}
