#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/PointerEvents.h"
#include "engine/widgets/TextTypewriter.h"

#include <chrono>
#include <optional>
#include <string>

/// A keyword chip: its text and, once its question is asked, the mark of the answer, with a glow for a good one.
/// The puzzle and the workshop's editor both build on it.
class KeywordItemBase : public engine::Component {
public:
    /// The text of an asked chip in the puzzle.
    static constexpr engine::Color selectedColor{0.588f, 0.627f, 0.69f, 1};

    engine::Handle<engine::Label> text;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::GameObject> yesKeywordVFX;
    engine::Handle<engine::GameObject> noKeywordVFX;
    engine::Handle<engine::GameObject> yesKeywordDot;
    engine::Handle<engine::GameObject> noKeywordDot;
    engine::Handle<engine::GameObject> unrelatedKeywordDot;

    /// The answer marks; `changeColor` greys the text as an asked question, the editor keeps its own colour.
    void SetYes(bool good, bool changeColor);
    void SetNo(bool good, bool changeColor);
    void SetUnrelated(bool changeColor);
    /// No mark, no glow, white text.
    void SetClear();

    virtual void SetText(std::string value);
    /// Called once after the chip is made.
    virtual void Init() {}

private:
    void setMarks(bool yes, bool no, bool unrelated, bool yesGlow, bool noGlow);
};

/// The puzzle's chip: a hover icon, and a keyword just unlocked that types itself in over the locked placeholder.
class KeywordItemBehavior : public KeywordItemBase,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler {
public:
    engine::Handle<engine::GameObject> hoverIconGroup;

    void Init() override;
    /// Shows `value` at once and forgets any pending reveal.
    void SetText(std::string value) override;
    /// Shows `placeholder` now and keeps `reveal` to type in later.
    void SetText(std::string placeholder, std::string reveal);
    /// Types the pending keyword in over the placeholder; false at once when nothing is pending.
    engine::Task<bool> RevealLockedText();
    const std::optional<std::string>& TextToReveal() const { return textToReveal; }

    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;

private:
    engine::Handle<engine::TextTypewriter> writer;
    std::optional<std::string> textToReveal;
};

/// The delay per character that types a revealed keyword of `text` in: quick for short words, and the whole word
/// within about half a second. White space does not count.
std::chrono::duration<float> RevealCharDelay(const std::string& text, bool cjk);
