#include "novel/ui/EnginePanels.h"

#include "novel/script/ScriptPlayer.h"
#include "novel/script/Value.h"
#include "novel/services/ServiceContainer.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"

#include <algorithm>
#include <chrono>

namespace novel {

VRELLIN_COMPONENT(ContinueInputPanel) {
    VRELLIN_INHERIT(CustomPanel);
}

void ContinueInputPanel::Update() {
    auto* services = ServiceContainer::Current();
    auto* player = services ? services->TryGet<ScriptPlayer>() : nullptr;
    Group().blocksRaycasts = player && player->Playing();
}

VRELLIN_COMPONENT(ClickThroughPanel) {
    VRELLIN_INHERIT(CustomPanel);
    VRELLIN_FIELD(allowedSamplers);
}

namespace {

IInputService* inputService() {
    auto* services = ServiceContainer::Current();
    return services ? services->TryGet<IInputService>() : nullptr;
}

} // namespace

void ClickThroughPanel::Show(bool hide, std::function<void()> click, std::vector<std::string> through) {
    hideOnClick = hide;
    onClick = std::move(click);
    passing = std::move(through);
    if (auto* input = inputService()) {
        auto allowed = allowedSamplers;
        allowed.insert(allowed.end(), passing.begin(), passing.end());
        // Registered anew, so that what this showing lets through replaces what the last one did.
        input->RemoveBlockingUI(*this);
        input->AddBlockingUI(*this, std::move(allowed));
    }
    CustomPanel::Show();
}

void ClickThroughPanel::OnClick() {
    if (!Visible())
        return;
    auto click = onClick;
    if (hideOnClick)
        Hide();
    if (click)
        click();
}

void ClickThroughPanel::OnPointerClick(engine::PointerEventData& event) {
    event.used = true;
    OnClick();
}

bool ClickThroughPanel::LetsThrough(const std::string& input) const {
    return std::ranges::find(allowedSamplers, input) != allowedSamplers.end() ||
           std::ranges::find(passing, input) != passing.end();
}

void ClickThroughPanel::OnDestroy() {
    if (auto* input = inputService())
        input->RemoveBlockingUI(*this);
}

VRELLIN_COMPONENT(PausePanel) {
    VRELLIN_INHERIT(CustomPanel);
}

VRELLIN_COMPONENT(ToastPanel) {
    VRELLIN_INHERIT(CustomPanel);
    VRELLIN_FIELD(messageText);
}

engine::Task<> ToastPanel::Toast(std::string text, float seconds) {
    message = std::move(text);
    if (messageText)
        messageText->SetText(message);
    auto mine = ++shown;
    // At once, and whole whatever hid the last one: a hide over a duration leaves the panel's group transparent.
    co_await ChangeVisibility(true, 0.f);
    co_await engine::Delay(std::chrono::duration<float>(seconds));
    // A newer toast owns the panel now.
    if (mine == shown)
        co_await ChangeVisibility(false, 0.f);
}

VRELLIN_COMPONENT(VariableInputPanel) {
    VRELLIN_INHERIT(CustomPanel);
    VRELLIN_FIELD(summaryText);
    VRELLIN_FIELD(inputField);
    VRELLIN_FIELD(submitButton);
}

void VariableInputPanel::Awake() {
    // A folder load initialises the panels again; the line and the button are bound once.
    if (bound)
        return;
    bound = true;
    if (submitButton)
        submitButton->onClick.Listen([this] { Submit(inputField ? inputField->Text() : ""); }, this).Keep();
    if (inputField) {
        inputField->onSubmit.Listen([this](const std::string& text) { Submit(text); }, this).Keep();
        inputField->onValueChanged.Listen([this](const std::string&) { refreshSubmit(); }, this).Keep();
    }
}

void VariableInputPanel::OnDestroy() {
    if (auto* input = inputService())
        input->RemoveBlockingUI(*this);
}

engine::Task<std::string> VariableInputPanel::AskText(std::string question, std::string value,
                                                      engine::CancellationToken token) {
    return Ask(std::move(question), std::move(value), false, std::move(token));
}

engine::Task<std::string> VariableInputPanel::Ask(std::string question, std::string value, bool number,
                                                  engine::CancellationToken token) {
    // One question at a time: a new one ends the one still asked.
    if (answer)
        answer->TrySetCanceled();
    summary = std::move(question);
    initial = std::move(value);
    numeric = number;
    if (summaryText)
        summaryText->SetText(summary);
    if (inputField)
        inputField->SetTextWithoutNotify(initial);
    refreshSubmit();
    // Nothing the player types may move the story on, hide the UI or step back.
    if (auto* input = inputService())
        input->AddBlockingUI(*this, {});
    answer.emplace();
    auto pending = *answer;
    // However the asking ends, answered, cancelled or with the panel's scene gone, the question goes away.
    struct PutAway {
        engine::Handle<VariableInputPanel> panel;
        ~PutAway() {
            if (!panel)
                return;
            panel->answer.reset();
            if (panel->Visible())
                panel->ChangeVisibility(false, FadeSeconds).Forget();
        }
    } putAway{this};
    // An answer given while the panel still fades in counts.
    ChangeVisibility(true, FadeSeconds).Forget();
    if (inputField)
        inputField->ActivateInputField();
    auto registration = token.Register([pending]() mutable { pending.TrySetCanceled(); });
    co_return co_await pending;
}

bool VariableInputPanel::Accepts(const std::string& text) const {
    return answer && (!numeric || Value::FromText(text).IsNumber());
}

bool VariableInputPanel::Submit(std::string text) {
    if (!Accepts(text))
        return false;
    // The asking flow wakes inside TrySetResult and lets go of its source; this copy keeps it alive until then.
    auto source = *answer;
    return source.TrySetResult(std::move(text));
}

void VariableInputPanel::refreshSubmit() {
    if (submitButton)
        submitButton->interactable = !numeric || Value::FromText(inputField ? inputField->Text() : "").IsNumber();
}

} // namespace novel
