/*
 * Lets a coroutine wait for one click. SyncButtonUI shows its panel and hands the wait to its
 * SynchornButton, which shows itself, listens for the click and goes on once a flag is set. Update
 * turns the release of the submit input into a click on the same button, so pointer and submit end
 * the wait by one path.
 */
#include "ui/SynchornButton.h"

#include "story/input/QKInputManager.h"

#include "novel/services/ServiceContainer.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <memory>

VRELLIN_COMPONENT(SynchornButton) {
    VRELLIN_FIELD(button);
}

VRELLIN_COMPONENT(SyncButtonUI) {
    VRELLIN_INHERIT(novel::CustomPanel);
    VRELLIN_FIELD(button);
}

engine::Task<> SynchornButton::WaitForClick(engine::CancellationToken token) {
    GetGameObject().SetActive(true);
    if (!button) {
        engine::Log::Error("{}: SynchornButton has no button to wait on", GetGameObject().Path());
        co_return;
    }
    // Made afresh for each wait, so earlier clicks do not count. Both lambdas share ownership of
    // the flag, so it lives as long as either of them.
    auto clicked = std::make_shared<bool>(false);
    auto subscription = button->onClick.Listen([clicked] { *clicked = true; });
    // A cancelled wait leaves the coroutine here, before the line that hides the object.
    co_await engine::WaitUntil([clicked] { return *clicked; }, token);
    GetGameObject().SetActive(false);
}

void SynchornButton::OnEnable() {
    auto* services = novel::ServiceContainer::Current();
    // Looked up again at each enabling and dropped in OnDisable, so no pointer to the service is
    // kept while disabled.
    inputManager = services ? services->TryGet<QKInputManager>() : nullptr;
    if (!inputManager)
        engine::Log::Error("{}: SynchornButton found no input service, so the submit input does not press it",
                           GetGameObject().Path());
}

void SynchornButton::OnDisable() {
    inputManager = nullptr;
}

void SynchornButton::Update() {
    // Every enabled button hears the release, so each reads it from the sampler rather than taking its one listener.
    auto* submit = inputManager ? inputManager->GetSampler("StageSubmitUI") : nullptr;
    if (submit && submit->EndedDuringFrame() && button)
        button->onClick();
}

engine::Task<> SyncButtonUI::WaitForClick(engine::CancellationToken token) {
    GetGameObject().SetActive(true);
    if (!button) {
        engine::Log::Error("{}: SyncButtonUI has no button to wait on", GetGameObject().Path());
        co_return;
    }
    co_await button->WaitForClick(token);
    GetGameObject().SetActive(false);
}
