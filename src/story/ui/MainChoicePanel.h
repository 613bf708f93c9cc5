#pragma once

#include "novel/text/ChoiceHandler.h"
#include "novel/ui/CustomPanel.h"

#include "engine/async/Cancellation.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Label;
class LayoutGroup;
class UIFilter;
} // namespace engine

/// One option of a story choice: it dissolves in while its text fades in, and dissolves away again.
class MainChoiceButton : public engine::Component {
public:
    void Awake() override;

    /// Fully dissolved, text transparent, the button itself opaque.
    void SetInvisible();
    /// Starts the appearance without waiting for it; a button already shown stays as it is.
    void OnShow(engine::CancellationToken token);
    /// Starts the disappearance without waiting for it. A button never shown plays it too.
    void OnHide(engine::CancellationToken token);
    void SetText(std::string text);
    void OnClick();

    /// Lets `labelButton`'s label follow the button's colour states from now on. The toolkit, whose labelled button
    /// can do that, fills it in at start-up; until then the label keeps the colour the fades give it.
    static inline std::function<void(engine::Button& labelButton)> EnableTextTween;

    /// Seconds of one button's dissolve and text fade.
    float fadeTime = 0.5f;
    engine::Handle<engine::UIFilter> dissolveFilter;
    engine::Handle<engine::Label> choiceText;
    engine::Handle<engine::Button> button;
    /// The button whose label follows its states once the text has faded in; `button` when unset.
    engine::Handle<engine::Button> labelButton;
    /// Absent until the first show or hide.
    std::optional<bool> isVisible;
    /// What a click on the button does; the panel sets it.
    std::function<void()> onPicked;

private:
    void setTextAlpha(float alpha);
    float textAlpha() const;
    engine::UIFilter& filter();
    /// Both fades, over `fadeTime`; a cancelled `token` ends them where they were going.
    void startTweens(float dissolveTo, float textTo, engine::CancellationToken token);

    engine::Tween textAlphaTweener;
    engine::Tween dissolveTweener;
    engine::CancellationRegistration callerCancel;
};

/// The panel of a story choice: its buttons appear one after another from the top and leave in the reverse order
/// before the panel fades out. It takes no input until every button of the latest show has appeared, and hands the
/// pick to the script only once it has gone, so the next choice finds it ready.
class MainChoicePanel : public novel::CustomPanel {
public:
    /// Between two buttons' starts.
    static constexpr std::chrono::milliseconds Step{150};

    void Awake() override;
    void OnDestroy() override;

    /// Follows the options of `handler` from now on; the handler must outlive the panel.
    void Bind(novel::ChoiceHandler& handler);
    /// Adds the button of one option under the layout and places it before it animates.
    MainChoiceButton& AddChoiceButton(const novel::ChoiceOption& option);
    void RemoveChoiceButtons();
    const std::vector<MainChoiceButton*>& Buttons() const { return buttons; }

    /// Plays the buttons' sequences whether or not a duration is given: the duration is the panel's fade-out at
    /// the end of a hide (0.3 s when absent). A cancelled `token` cuts the waits short, so the sequence ends at
    /// once with every button on its way.
    engine::Task<> ChangeVisibility(bool show, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;

    /// Hides the panel, then picks option `index`. Ignored while the panel takes no input.
    engine::Task<> Pick(std::size_t index);

    /// A button's whole appearance as the sequences time it: 600 ms a second of the first button's fade time.
    std::chrono::milliseconds ButtonTime() const;
    bool Interactable() const;

    engine::Handle<engine::LayoutGroup> layoutContainer;
    /// The asset each button is built from.
    std::string buttonTemplate = "Panels/MainChoiceButton";
    /// Builds a button below the layout; by default from `buttonTemplate`.
    std::function<engine::GameObject&(engine::GameObject& parent)> makeButton;
    int choiceCounter = 0;

protected:
    engine::Task<> OnChangeVisibility(bool show) override;

private:
    /// What the latest `ChangeVisibility` asked of the sequence it starts.
    struct Request {
        std::optional<float> duration;
        engine::CancellationToken token;
    };

    engine::Task<> showButtons(engine::CancellationToken caller);
    engine::Task<> hideButtons(std::optional<float> duration, engine::CancellationToken caller);
    /// Waits `time` on `linked`; a cancellation by `caller` alone ends the wait without ending the sequence.
    engine::Task<> pause(std::chrono::milliseconds time, engine::CancellationToken linked,
                         engine::CancellationToken caller);
    engine::Task<> showOnceOffered();
    void syncWithOptions();
    engine::CanvasGroup& group();
    engine::GameObject& buttonParent();

    novel::ChoiceHandler* handler = nullptr;
    std::vector<MainChoiceButton*> buttons;
    engine::Tween hideAlphaTweener;
    /// Ends the running sequences when the choice goes away; a copy of the panel starts with its own.
    struct Sequences {
        Sequences() = default;
        Sequences(const Sequences&) {}
        Sequences& operator=(const Sequences&) { return *this; }
        engine::CancellationTokenSource source;
    } sequences;
    bool showPending = false;
    Request request;
};
