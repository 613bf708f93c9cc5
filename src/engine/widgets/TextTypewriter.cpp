/*
 * Drives a typing run on a label: text goes to the label first, its laid-out characters go to the
 * writer, and each frame the writer's count becomes the label's visible limit. A limit of 0 hides
 * everything and -1 lifts the limit. The label is looked up again on use, so a run can start
 * before `Awake` has found one.
 */
#include "engine/widgets/TextTypewriter.h"

#include "engine/Errors.h"
#include "engine/assets/FieldReaders.h"
#include "engine/async/Scheduler.h"
#include "engine/scene/GameObject.h"

namespace engine {

VRELLIN_COMPONENT(TextTypewriter) {
    VRELLIN_FIELD(normalDelay);
    VRELLIN_FIELD(middlePauseDelay);
    VRELLIN_FIELD(longPauseDelay);
    VRELLIN_FIELD(disappearanceDelay);
    VRELLIN_FIELD(onTextShowed);
    VRELLIN_FIELD(onTextDisappeared);
    VRELLIN_METHOD(StartShowingText);
    VRELLIN_METHOD(StartDisappearingText);
    VRELLIN_METHOD(SkipTypewriter);
}

void TextTypewriter::Awake() {
    target = GetComponent<Label>();
}

Label& TextTypewriter::label() {
    if (!target)
        target = GetComponent<Label>();
    if (!target)
        throw Error(fmt::format("{}: a typewriter needs a label on its object", GetGameObject().Path()));
    return *target;
}

void TextTypewriter::ShowText(std::string text) {
    label().SetText(std::move(text));
    StartShowingText();
}

std::u32string TextTypewriter::characters() {
    std::u32string codes;
    for (const auto& character : label().Layout().characters)
        codes.push_back(character.code);
    return codes;
}

void TextTypewriter::StartShowingText() {
    // The delays are copied at the start of a run, so changing the fields during a run takes
    // effect from the next start.
    writer.delays = {normalDelay, middlePauseDelay, longPauseDelay, disappearanceDelay};
    writer.Show(characters());
    label().maxVisibleCharacters = 0;
}

void TextTypewriter::StartDisappearingText() {
    writer.delays.disappearance = disappearanceDelay;
    // A text that was set without typing is hidden from all of it.
    if (writer.CurrentPhase() == Typewriter::Phase::Idle)
        writer.SetShown(characters());
    writer.Disappear();
}

void TextTypewriter::SkipTypewriter() {
    writer.Skip();
    label().maxVisibleCharacters = -1;
}

void TextTypewriter::StopShowingText() {
    writer.Stop();
}

void TextTypewriter::Update() {
    // Outside a run the label's limit is left alone, so a finished text keeps its -1.
    auto phase = writer.CurrentPhase();
    if (phase != Typewriter::Phase::Showing && phase != Typewriter::Phase::Disappearing)
        return;
    auto events = writer.Update(Time::Delta());
    label().maxVisibleCharacters = static_cast<int>(writer.VisibleCount());
    // The limit is lifted before the listeners run, so a listener that starts another text keeps
    // the 0 it sets.
    if (events.shown) {
        label().maxVisibleCharacters = -1;
        onTextShowed.Invoke();
    }
    if (events.disappeared)
        onTextDisappeared.Invoke();
}

} // namespace engine
