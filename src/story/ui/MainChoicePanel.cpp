/*
 * Shows the options of a choice handler as buttons that dissolve in one after another, and passes
 * the picked index back. A change of options leads to syncWithOptions, which adds buttons and
 * schedules one show, or clears everything once no options are left. Shows and hides run through
 * ChangeVisibility and the base class into showButtons and hideButtons. Two kinds of cancellation
 * meet there: the caller's token hurries a sequence to its end, while the panel's own source
 * aborts it. Buttons can vanish during any pause, so the loops check the list again after waiting.
 */
#include "story/ui/MainChoicePanel.h"

#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/UIFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

VRELLIN_COMPONENT(MainChoiceButton) {
    VRELLIN_FIELD(fadeTime);
    VRELLIN_FIELD(dissolveFilter);
    VRELLIN_FIELD(choiceText);
    VRELLIN_FIELD(button);
    VRELLIN_FIELD(labelButton);
}

VRELLIN_COMPONENT(MainChoicePanel) {
    VRELLIN_FIELD(layoutContainer);
    VRELLIN_FIELD(buttonTemplate);
}

namespace {

using Milliseconds = std::chrono::milliseconds;

// Near one the tolerance is about 1e-6, so 0.9999995 passes and 0.9999 does not.
bool nearlyOne(float value) {
    auto tolerance = std::max(1e-6f * std::max(std::abs(value), 1.f), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(1 - value) < tolerance;
}

} // namespace

void MainChoiceButton::Awake() {
    if (!button)
        button = GetGameObject().GetComponent<engine::Button>();
    if (!choiceText)
        choiceText = GetGameObject().GetComponentInChildren<engine::Label>(true);
    if (button)
        button->onClick.Add(*this, &MainChoiceButton::OnClick);
    // Comes after the lookup above, so a button found there serves as the label button too.
    if (!labelButton)
        labelButton = button;
    SetInvisible();
}

void MainChoiceButton::OnClick() {
    if (onPicked)
        onPicked();
}

// Finds the filter or adds one on first use, so callers can rely on a reference, and sets the
// dissolve kind each time.
engine::UIFilter& MainChoiceButton::filter() {
    if (!dissolveFilter)
        dissolveFilter = GetGameObject().GetComponent<engine::UIFilter>();
    if (!dissolveFilter)
        dissolveFilter = GetGameObject().AddComponent<engine::UIFilter>();
    dissolveFilter->filter = engine::FilterKind::Dissolve;
    return *dissolveFilter;
}

void MainChoiceButton::setTextAlpha(float alpha) {
    if (choiceText)
        choiceText->color.a = alpha;
}

float MainChoiceButton::textAlpha() const {
    return choiceText ? choiceText->color.a : 0.f;
}

void MainChoiceButton::SetText(std::string text) {
    if (choiceText)
        choiceText->SetText(std::move(text));
}

// Here 1 means fully dissolved. The group's alpha stays at 1 because the filter and the text alpha
// do the hiding.
void MainChoiceButton::SetInvisible() {
    filter().amount = 1;
    if (auto group = GetGameObject().GetComponent<engine::CanvasGroup>())
        group->alpha = 1;
    setTextAlpha(0);
}

void MainChoiceButton::startTweens(float dissolveTo, float textTo, engine::CancellationToken token) {
    auto seconds = engine::Seconds(fadeTime);
    auto& dissolve = filter();
    dissolveTweener =
        engine::Tweens::To<float>([&dissolve] { return dissolve.amount; },
                                  [&dissolve](float value) { dissolve.amount = value; }, dissolveTo, seconds);
    dissolveTweener.SetEase(engine::Ease::OutSine).SetLink(GetGameObject());
    textAlphaTweener = engine::Tweens::To<float>([this] { return textAlpha(); },
                                                 [this](float value) { setTextAlpha(value); }, textTo, seconds);
    textAlphaTweener.SetEase(engine::Ease::OutSine).SetLink(GetGameObject());
    // Cancelling jumps both tweens to their end values instead of freezing them halfway. The
    // callback holds copies of these two tweeners, so it acts on them even after the members have
    // been given new ones.
    callerCancel = token.Register([dissolve = dissolveTweener, text = textAlphaTweener]() mutable {
        dissolve.Complete();
        text.Complete();
    });
}

void MainChoiceButton::OnShow(engine::CancellationToken token) {
    if (isVisible == true)
        return;
    SetInvisible();
    isVisible = true;
    // Earlier tweens are finished before the start values are set; otherwise they could still
    // write over them.
    dissolveTweener.Complete();
    textAlphaTweener.Complete();
    setTextAlpha(0);
    filter().amount = 1;
    startTweens(0, 1, token);
    textAlphaTweener.OnUpdate([this] {
        // The label's own effect is held back until the text has practically faded in.
        if (nearlyOne(textAlpha()) && labelButton && EnableTextTween)
            EnableTextTween(*labelButton);
    });
}

void MainChoiceButton::OnHide(engine::CancellationToken token) {
    if (isVisible == false)
        return;
    isVisible = false;
    dissolveTweener.Complete();
    textAlphaTweener.Complete();
    // A hide starts from the fully shown state even if it interrupts a show: text at alpha 0.4
    // jumps to 1 and then fades to 0.
    setTextAlpha(1);
    filter().amount = 0;
    startTweens(1, 0, token);
}

void MainChoicePanel::Awake() {
    if (!layoutContainer)
        layoutContainer = GetGameObject().GetComponentInChildren<engine::LayoutGroup>(true);
}

void MainChoicePanel::OnDestroy() {
    // Ends sequences that are still waiting, so that they do not go on with a destroyed panel.
    sequences.source.Cancel();
    if (handler)
        handler->onOptionsChanged = nullptr;
}

engine::CanvasGroup& MainChoicePanel::group() {
    if (auto found = GetGameObject().GetComponent<engine::CanvasGroup>())
        return *found;
    return GetGameObject().AddComponent<engine::CanvasGroup>();
}

engine::GameObject& MainChoicePanel::buttonParent() {
    return layoutContainer ? layoutContainer->GetGameObject() : GetGameObject();
}

// A panel without a canvas group counts as interactable; unlike group(), this adds none.
bool MainChoicePanel::Interactable() const {
    auto found = GetGameObject().GetComponent<engine::CanvasGroup>();
    return !found || found->interactable;
}

std::chrono::milliseconds MainChoicePanel::ButtonTime() const {
    if (buttons.empty())
        return Milliseconds(0);
    // This is 60 % of the first button's fade in milliseconds: a fadeTime of 0.5 s gives 300 ms.
    return Milliseconds(static_cast<long>(buttons.front()->fadeTime * 600));
}

void MainChoicePanel::Bind(novel::ChoiceHandler& choices) {
    handler = &choices;
    // The panel may go with its scene while the player lives on, at the end of the run too.
    handler->onOptionsChanged = [panel = engine::Handle<MainChoicePanel>(*this)] {
        if (panel)
            panel->syncWithOptions();
    };
    // Picks up options that were offered before the panel was bound.
    syncWithOptions();
}

void MainChoicePanel::syncWithOptions() {
    const auto& options = handler->Options();
    if (options.empty()) {
        // Picked or stopped: whatever sequence still runs ends here, and gives the input back on its way out.
        sequences.source.Cancel();
        // A cancelled source stays cancelled, so later sequences need a new one.
        sequences.source = engine::CancellationTokenSource();
        // Removed before the hide starts, so hideButtons has no buttons to animate and goes
        // straight to the panel's fade.
        RemoveChoiceButtons();
        if (Visible())
            ChangeVisibility(false).Forget();
        return;
    }
    // Existing buttons are kept: with two buttons and three options, just options[2] is added.
    // Button and option therefore share an index.
    while (buttons.size() < options.size())
        AddChoiceButton(options[buttons.size()]);
    // Consecutive choice lines arrive within one frame: show once they are all in.
    if (!showPending) {
        showPending = true;
        showOnceOffered().Forget();
    }
}

engine::Task<> MainChoicePanel::showOnceOffered() {
    // Resets the flag even when the wait below is cancelled. Were it left set, no later options
    // could start a show.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{showPending};
    co_await engine::NextFrame(sequences.source.Token());
    // The options may have gone during the frame, and then there is nothing to show.
    if (!buttons.empty())
        co_await ChangeVisibility(true);
}

MainChoiceButton& MainChoicePanel::AddChoiceButton(const novel::ChoiceOption& option) {
    auto& object =
        makeButton ? makeButton(buttonParent()) : engine::Loader::Instantiate(buttonTemplate, &buttonParent());
    auto* button = object.GetComponent<MainChoiceButton>();
    if (!button)
        button = &object.AddComponent<MainChoiceButton>();
    button->SetText(option.text);
    // Taken before push_back, so it is the position this button is about to get.
    auto index = buttons.size();
    button->onPicked = [this, index] { Pick(index).Forget(); };
    buttons.push_back(button);
    // Stays inactive until showButtons reaches it in turn.
    object.SetActive(false);
    if (layoutContainer) {
        layoutContainer->SetEnabled(false);
        layoutContainer->SetEnabled(true);
        layoutContainer->LayOutNow();
    }
    return *button;
}

void MainChoicePanel::RemoveChoiceButtons() {
    for (auto* button : buttons)
        engine::Destroy(button->GetGameObject());
    // Leaves no pointers to destroyed buttons for sequences that resume later.
    buttons.clear();
}

engine::Task<> MainChoicePanel::Pick(std::size_t index) {
    // hideButtons turns interaction off at once, so a second click during the fade ends here.
    if (!Interactable() || !Visible() || !handler || index >= buttons.size())
        co_return;
    // The handler hears of the choice after the hide, so the buttons are still there to be
    // animated.
    co_await ChangeVisibility(false);
    handler->Choose(index);
}

engine::Task<> MainChoicePanel::ChangeVisibility(bool show, std::optional<float> duration,
                                                 engine::CancellationToken token) {
    // The base keeps the panel's visibility and tells its listeners; the change itself is always the sequences.
    request = {duration, std::move(token)};
    return novel::CustomPanel::ChangeVisibility(show);
}

engine::Task<> MainChoicePanel::OnChangeVisibility(bool show) {
    // Takes the request stored by ChangeVisibility and leaves an empty one, so a change that comes
    // through the base alone does not inherit an old duration or token.
    auto [duration, token] = std::exchange(request, {});
    if (show) {
        GetGameObject().SetActive(true);
        co_await showButtons(std::move(token));
    } else {
        co_await hideButtons(duration, std::move(token));
    }
}

// Waits between steps with two outcomes on cancellation. If the caller cancelled, it returns
// normally and the sequence runs on without pauses; if just the panel's source did, the exception
// passes on and ends the sequence.
engine::Task<> MainChoicePanel::pause(Milliseconds time, engine::CancellationToken linked,
                                      engine::CancellationToken caller) {
    if (caller.IsCancellationRequested())
        co_return;
    try {
        co_await engine::Delay(time, linked);
    } catch (const engine::Cancelled&) {
        if (!caller.IsCancellationRequested())
            throw;
    }
}

engine::Task<> MainChoicePanel::showButtons(engine::CancellationToken caller) {
    auto& canvas = group();
    canvas.interactable = false;
    auto linked = engine::CancellationTokenSource::CreateLinked({sequences.source.Token(), caller});
    // Shows can overlap, so they are counted, and the last one to leave restores the input.
    ++choiceCounter;
    // Every way out of the show, a cancelled one included, gives the input back once no other show runs.
    struct Finish {
        MainChoicePanel& panel;
        engine::CanvasGroup& canvas;
        ~Finish() {
            if (--panel.choiceCounter == 0) {
                canvas.interactable = true;
                canvas.blocksRaycasts = true;
            }
        }
    } finish{*this, canvas};
    // A fade-out of an earlier hide stops where it is; this show owns the panel now.
    hideAlphaTweener.Kill();
    canvas.alpha = 1;
    if (buttons.empty())
        co_return;
    // Buttons already shown are left alone; the rest are reset so that none appears at full
    // strength before its turn.
    for (auto* button : buttons)
        if (button->isVisible != true)
            button->SetInvisible();
    // Counted afresh each time: a choice that goes away meanwhile takes its buttons with it.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->GetGameObject().SetActive(true);
        buttons[i]->OnShow(caller);
        if (i + 1 < buttons.size())
            co_await pause(Step, linked.Token(), caller);
    }
    // Gives the last button its share of time before input returns. No wait follows if Step
    // already covers it.
    if (auto rest = ButtonTime() - Step; rest > Milliseconds(0))
        co_await pause(rest, linked.Token(), caller);
}

engine::Task<> MainChoicePanel::hideButtons(std::optional<float> duration, engine::CancellationToken caller) {
    auto& canvas = group();
    // Nothing in the hide turns input back on; that is left to the next show.
    canvas.interactable = false;
    auto linked = engine::CancellationTokenSource::CreateLinked({sequences.source.Token(), caller});
    // Runs from the last button to the first: three buttons are visited as 2, 1, 0.
    for (auto i = buttons.size(); i-- > 0;) {
        // The list may have been emptied during the pause, which would leave this index past its
        // end.
        if (i >= buttons.size())
            continue;
        buttons[i]->GetGameObject().SetActive(true);
        buttons[i]->OnHide(caller);
        if (i > 0)
            co_await pause(Step, linked.Token(), caller);
    }
    if (auto rest = ButtonTime() - Step; !buttons.empty() && rest > Milliseconds(0))
        co_await pause(rest, linked.Token(), caller);
    // Finishes a fade from an earlier hide, so that it no longer writes the alpha that is reset
    // next.
    hideAlphaTweener.Complete();
    canvas.alpha = 1;
    // The duration applies to this final fade alone, not to the buttons' steps. A cancelled caller
    // gets 0 s, and without a duration it takes 0.3 s.
    auto seconds = caller.IsCancellationRequested() ? 0.f : duration.value_or(0.3f);
    hideAlphaTweener =
        engine::Tweens::To<float>([&canvas] { return canvas.alpha; }, [&canvas](float value) { canvas.alpha = value; },
                                  0.f, engine::Seconds(seconds));
    hideAlphaTweener.SetEase(engine::Ease::OutSine).SetLink(GetGameObject());
    // Cancelling during the fade completes it, so the wait below ends and the steps after it still
    // run.
    auto registration = caller.Register([fade = hideAlphaTweener]() mutable { fade.Complete(); });
    co_await hideAlphaTweener;
    // A show that started during the fade keeps the counter above zero, and the panel must then
    // stay active for it.
    if (choiceCounter == 0)
        GetGameObject().SetActive(false);
}
