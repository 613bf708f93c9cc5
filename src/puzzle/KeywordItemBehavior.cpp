/*
 * Shows a keyword chip's text and answer mark, and types in a keyword that was just unlocked. The
 * two-argument SetText stores the keyword behind a placeholder, and RevealLockedText plays it
 * later. Init has to run before that, since it finds the typewriter; without one the text is
 * swapped in a single step.
 */
#include "puzzle/KeywordItemBehavior.h"

#include "puzzle/ZuroLocale.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Unicode.h"

#include <algorithm>

using namespace std::chrono_literals;

VRELLIN_COMPONENT(KeywordItemBase) {
    VRELLIN_FIELD(text);
    VRELLIN_FIELD(btn);
    VRELLIN_FIELD(yesKeywordVFX);
    VRELLIN_FIELD(noKeywordVFX);
    VRELLIN_FIELD(yesKeywordDot);
    VRELLIN_FIELD(noKeywordDot);
    VRELLIN_FIELD(unrelatedKeywordDot);
}

VRELLIN_COMPONENT(KeywordItemBehavior) {
    VRELLIN_INHERIT(KeywordItemBase);
    VRELLIN_FIELD(hoverIconGroup);
}

namespace {

void Switch(engine::Handle<engine::GameObject>& object, bool on) {
    if (object)
        object->SetActive(on);
}

} // namespace

// Sets all five objects on every call, so a new mark always replaces the old one and its glow.
void KeywordItemBase::setMarks(bool yes, bool no, bool unrelated, bool yesGlow, bool noGlow) {
    Switch(yesKeywordDot, yes);
    Switch(noKeywordDot, no);
    Switch(unrelatedKeywordDot, unrelated);
    Switch(yesKeywordVFX, yesGlow);
    Switch(noKeywordVFX, noGlow);
}

void KeywordItemBase::SetYes(bool good, bool changeColor) {
    setMarks(true, false, false, good, false);
    if (changeColor && text)
        text->color = selectedColor;
}

void KeywordItemBase::SetNo(bool good, bool changeColor) {
    setMarks(false, true, false, false, good);
    if (changeColor && text)
        text->color = selectedColor;
}

void KeywordItemBase::SetUnrelated(bool changeColor) {
    setMarks(false, false, true, false, false);
    if (changeColor && text)
        text->color = selectedColor;
}

void KeywordItemBase::SetClear() {
    setMarks(false, false, false, false, false);
    if (text)
        text->color = engine::Color::White();
}

void KeywordItemBase::SetText(std::string value) {
    if (text)
        text->SetText(std::move(value));
}

void KeywordItemBehavior::Init() {
    if (!btn)
        btn = GetComponent<engine::Button>();
    if (text)
        writer = text->GetComponent<engine::TextTypewriter>();
}

void KeywordItemBehavior::SetText(std::string value) {
    // Typing still in progress is stopped and the limit on visible characters lifted, so the new
    // text is not left partly hidden.
    if (writer)
        writer->StopShowingText();
    if (text)
        text->maxVisibleCharacters = -1;
    KeywordItemBase::SetText(std::move(value));
    textToReveal.reset();
}

void KeywordItemBehavior::SetText(std::string placeholder, std::string reveal) {
    // The order matters: the one-argument SetText drops any pending reveal, so the new one is
    // stored after it.
    SetText(std::move(placeholder));
    textToReveal = std::move(reveal);
}

engine::Task<bool> KeywordItemBehavior::RevealLockedText() {
    if (!textToReveal)
        co_return false;
    // Copied because a SetText during the waits below resets textToReveal.
    const std::string reveal = *textToReveal;
    co_await engine::Delay(500ms);
    if (writer) {
        const float delay = RevealCharDelay(reveal, IsCJKLocale()).count();
        // All three delays are equal, so pauses take no longer than an ordinary character.
        writer->normalDelay = writer->middlePauseDelay = writer->longPauseDelay = delay;
        bool hidden = false;
        // Listening starts before the animation does, so an event raised at once is not missed.
        auto gone = writer->onTextDisappeared.Listen([&hidden] { hidden = true; }, this);
        writer->StartDisappearingText();
        co_await engine::WaitUntil([&hidden] { return hidden; });
        bool shown = false;
        auto typed = writer->onTextShowed.Listen([&shown] { shown = true; }, this);
        writer->ShowText(reveal);
        co_await engine::WaitUntil([&shown] { return shown; });
    } else {
        KeywordItemBase::SetText(reveal);
    }
    // Cleared only after the typing ends, so TextToReveal still reports the keyword while it
    // plays.
    textToReveal.reset();
    co_return true;
}

void KeywordItemBehavior::OnPointerEnter(engine::PointerEventData&) {
    if (btn && btn->interactable)
        Switch(hoverIconGroup, true);
}

void KeywordItemBehavior::OnPointerExit(engine::PointerEventData&) {
    // Hides without checking the button, so a chip disabled while hovered still loses its icon.
    Switch(hoverIconGroup, false);
}

std::chrono::duration<float> RevealCharDelay(const std::string& text, bool cjk) {
    const std::u32string characters = engine::DecodeUtf8(text);
    const auto visible = std::ranges::count_if(characters, [](char32_t c) { return !engine::IsUnicodeWhiteSpace(c); });
    const float perChar = cjk ? 0.03f : 0.015f;
    const float whole = cjk ? 0.55f : 0.35f;
    // The smaller of the fixed delay and an equal share of the whole time wins. Without cjk, 10
    // letters keep 0.015 s each, as 0.35 / 10 is larger, while 50 letters get 0.007 s each.
    // Counting at least one character avoids a division by zero for blank text.
    return std::chrono::duration<float>(std::min(perChar, whole / static_cast<float>(std::max<long>(visible, 1))));
}
