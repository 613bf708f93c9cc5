/*
 * Plays the reveal of a preview picture, a title and an author's name. The Update methods store
 * the texts and set the picture ahead of time; the Show methods type the stored texts out, and
 * PlayDissolveEffect starts a coroutine that lowers the filter's amount frame by frame. A run
 * counter ends a coroutine once another start or a disable has overtaken it.
 */
#include "workshop/UGC/CreateAnimation/CreateZuroAnimationController.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"

#include <cmath>

VRELLIN_COMPONENT(CreateZuroAnimationController) {
    VRELLIN_FIELD(preview);
    VRELLIN_FIELD(previewDissolve);
    VRELLIN_FIELD(titleText);
    VRELLIN_FIELD(authorNameText);
    VRELLIN_FIELD(dissolveDuration);
    VRELLIN_METHOD(ShowTitleText);
    VRELLIN_METHOD(ShowAuthorNameText);
    VRELLIN_METHOD(PlayDissolveEffect);
}

// With 0.02 s frames and a duration of 2 s the step is 0.01: 1 becomes 0.99, and 0.005 lands on 0.
// Negative amounts climb toward 0. A duration of 0 or less makes the step 1, so a full dissolve
// ends in one frame.
float DissolveStep(float amount, float frameSeconds, float durationSeconds) {
    const float step = durationSeconds > 0 ? frameSeconds / durationSeconds : 1.0f;
    if (std::abs(amount) <= step)
        return 0;
    return amount > 0 ? amount - step : amount + step;
}

namespace {

void Clear(engine::TextTypewriter* writer) {
    if (!writer)
        return;
    // Typing stops before the label is emptied, so a text in progress does not fill it again.
    writer->StopShowingText();
    if (auto* label = writer->GetGameObject().GetComponent<engine::Label>())
        label->SetText("");
}

} // namespace

void CreateZuroAnimationController::Awake() {
    Clear(titleText.Get());
    Clear(authorNameText.Get());
}

// Changing the number makes a waiting dissolve end at its next check.
void CreateZuroAnimationController::OnDisable() {
    // The amount stays where it stopped until the next show.
    ++dissolveRun;
}

void CreateZuroAnimationController::UpdateTitle(const std::optional<std::string>& title) {
    pendingTitle = title.value_or("");
    Clear(titleText.Get());
}

void CreateZuroAnimationController::UpdateAuthorName(const std::optional<std::string>& authorName) {
    pendingAuthorName = authorName.value_or("");
    Clear(authorNameText.Get());
}

void CreateZuroAnimationController::UpdatePreview(std::shared_ptr<const engine::Sprite> sprite) {
    if (preview)
        preview->SetSprite(std::move(sprite));
}

void CreateZuroAnimationController::typeOut(engine::TextTypewriter* writer, const std::string& text) {
    if (!writer)
        return;
    Clear(writer);
    writer->ShowText(text);
}

void CreateZuroAnimationController::ShowTitleText() {
    typeOut(titleText.Get(), pendingTitle);
}

void CreateZuroAnimationController::ShowAuthorNameText() {
    typeOut(authorNameText.Get(), pendingAuthorName);
}

void CreateZuroAnimationController::PlayDissolveEffect() {
    if (!previewDissolve)
        return;
    // Set before the coroutine starts, because its loop ends at once when the amount is 0.
    previewDissolve->amount = 1;
    dissolve(++dissolveRun).Forget();
}

engine::Task<> CreateZuroAnimationController::dissolve(int run) {
    // Comparing with exactly 0 works because DissolveStep returns 0 itself for the last step.
    while (previewDissolve && previewDissolve->amount != 0) {
        co_await engine::NextFrame();
        // Checked again after the wait: during that frame a newer run may have begun or the filter
        // may have gone.
        if (run == dissolveRun && previewDissolve)
            previewDissolve->amount = DissolveStep(previewDissolve->amount, engine::Time::Delta(), dissolveDuration);
        else
            co_return;
    }
}
