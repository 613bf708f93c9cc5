#include "novel/ui/EnginePanels.h"

#include "novel/script/ScriptPlayer.h"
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

void ClickThroughPanel::Show(bool hide, std::function<void()> click, std::vector<std::string> ignored) {
    hideOnClick = hide;
    onClick = std::move(click);
    ignoredInputs = std::move(ignored);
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

bool ClickThroughPanel::Ignores(const std::string& input) const {
    return std::ranges::find(ignoredInputs, input) != ignoredInputs.end();
}

engine::Task<> ToastPanel::Toast(std::string text, float seconds) {
    message = std::move(text);
    auto mine = ++shown;
    co_await ChangeVisibility(true);
    co_await engine::Delay(std::chrono::duration<float>(seconds));
    // A newer toast owns the panel now.
    if (mine == shown)
        co_await ChangeVisibility(false);
}

engine::Task<std::string> VariableInputPanel::AskText(std::string question, std::string value,
                                                      engine::CancellationToken token) {
    summary = std::move(question);
    initial = std::move(value);
    answer.emplace();
    auto pending = *answer;
    co_await ChangeVisibility(true);
    auto registration = token.Register([pending]() mutable { pending.TrySetCanceled(); });
    auto text = co_await pending;
    answer.reset();
    co_await ChangeVisibility(false);
    co_return text;
}

bool VariableInputPanel::Submit(std::string text) {
    if (!answer)
        return false;
    // The asking flow wakes inside TrySetResult and lets go of its source; this copy keeps it alive until then.
    auto source = *answer;
    return source.TrySetResult(std::move(text));
}

} // namespace novel
