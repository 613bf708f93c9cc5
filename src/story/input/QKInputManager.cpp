/*
 * Turns device input into named samplers that the rest of the game listens to. Once a frame the
 * manager updates the action asset, whose callbacks push values into the samplers, and then lets
 * each sampler check for presses on its trigger objects. Both paths pass the same gate,
 * IsSampling, and end in SetInputValue, which serves interceptors before ordinary listeners.
 * Processing is off until SetProcessInput turns it on, even after initialization.
 */
#include "story/input/QKInputManager.h"

#include "engine/Log.h"
#include "engine/async/Waits.h"
#include "engine/host/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// The tolerance of a float comparison: relative, with a floor a few epsilons above 0.
bool approximately(float a, float b) {
    // The floor matters at rest: for 0 and 0 the relative part is 0, and the strict comparison
    // would call them different.
    auto tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::epsilon());
    return std::fabs(a - b) < tolerance;
}

} // namespace

QKInputSampler::QKInputSampler(QKInputManager& manager, std::string name, novel::InputAction* action)
    : manager(manager), name(std::move(name)) {
    if (!action)
        return;
    // The callbacks capture this sampler, so it must keep its address; the manager holds each one
    // through a unique_ptr.
    action->performed = [this](float actionValue) {
        if (this->manager.IsSampling(this->name))
            SetInputValue(actionValue);
    };
    action->cancelled = [this] {
        if (this->manager.IsSampling(this->name))
            SetInputValue(0);
    };
}

// All callers before the next activation share one source. Its token being cancelled means that
// the input has arrived.
engine::CancellationToken QKInputSampler::GetNext() {
    if (!onNext)
        onNext.emplace();
    return onNext->Token();
}

// Two tokens with opposite roles: the one passed in tells that the caller has lost interest, the
// one returned is cancelled when the input comes.
engine::CancellationToken QKInputSampler::InterceptNext(engine::CancellationToken token) {
    intercepts.push_back({engine::CancellationTokenSource(), std::move(token)});
    return intercepts.back().request.Token();
}

// True in any frame that sets an active value, not only on the step up from rest.
bool QKInputSampler::StartedDuringFrame() const {
    return Active() && lastActiveFrame == engine::Time::Frame();
}

bool QKInputSampler::EndedDuringFrame() const {
    return !Active() && lastActiveFrame == engine::Time::Frame();
}

void QKInputSampler::AddObjectTrigger(engine::GameObject& object) {
    if (std::ranges::none_of(objectTriggers, [&](const auto& handle) { return handle.Get() == &object; }))
        objectTriggers.emplace_back(&object);
}

void QKInputSampler::RemoveObjectTrigger(engine::GameObject& object) {
    std::erase_if(objectTriggers, [&](const auto& handle) { return handle.Get() == &object; });
}

void QKInputSampler::SetInputValue(float newValue) {
    if (!approximately(newValue, value) && onChange)
        onChange(newValue);
    value = newValue;
    // Written on releases too, which is what EndedDuringFrame relies on.
    lastActiveFrame = engine::Time::Frame();
    // The newest interceptor still interested takes the input, and neither GetNext nor the start
    // and end events see it. If A and then B intercept and B has been cancelled, B is dropped and
    // A gets it. The value and onChange have been handled by then. The request is moved out and
    // popped before it is cancelled, as its callbacks may add interceptors.
    while (!intercepts.empty()) {
        auto request = std::move(intercepts.back());
        intercepts.pop_back();
        if (!request.handler.IsCancellationRequested()) {
            request.request.Cancel();
            return;
        }
    }
    if (Active() && onNext) {
        onNext->Cancel();
        onNext.reset();
    }
    if (Active())
        onStart();
    else
        onEnd();
}

void QKInputSampler::SampleInput() {
    std::erase_if(delayedActivations, [](const engine::Task<>& task) { return task.IsDone(); });
    if (!enabled || objectTriggers.empty())
        return;
    const auto& input = engine::Input::Instance();
    bool touched = input.PrimaryTouch().began;
    if (!touched && !input.WasPressed(engine::Key::MouseLeft))
        return;
    if (!manager.hoveredObject)
        throw std::runtime_error("Failed to get hovered object: event system is not available.");
    // A touch goes before the mouse. With no mouse position the pointer is put infinitely far
    // away, where no object lies.
    glm::vec2 pointer = touched ? input.PrimaryTouch().position
                                : input.MousePosition().value_or(glm::vec2(-std::numeric_limits<float>::infinity()));
    auto hovered = manager.hoveredObject(pointer);
    if (!hovered || std::ranges::none_of(objectTriggers, [&](const auto& h) { return h.Get() == hovered; }))
        return;
    // The sampler is passed as an argument, not captured: the closure is gone once the call
    // returns, while arguments live on in the coroutine.
    delayedActivations.push_back([](QKInputSampler& sampler) -> engine::Task<> {
        co_await engine::NextFrame();
        // Skips the activation when the action itself has already set a value. For a click in
        // frame 100 this runs in frame 101: a last change in frame 99 passes, one in frame 100 or
        // 101 does not, so a click is not counted twice.
        if (engine::Time::Frame() > sampler.lastActiveFrame + 1)
            sampler.SetInputValue(1);
    }(*this));
}

QKInputManager::QKInputManager(novel::InputActionAsset asset) : asset(std::move(asset)) {}

QKInputManager::~QKInputManager() {
    DestroyService();
}

engine::Task<> QKInputManager::InitializeService() {
    // A finder given beforehand is kept.
    if (!hoveredObject)
        hoveredObject = [](glm::vec2 pixels) -> engine::GameObject* {
            auto* loop = engine::GameLoop::Current();
            if (!loop)
                return nullptr;
            return engine::EventSystem::Instance().ObjectUnder(loop->GetWindow().Fit().ToCanvas(pixels));
        };
    ChangeInputMode(GetDefaultInputMode());
    SetActionMapEnabled("Novel", true);
    SetActionMapEnabled("Stage", true);
    if (detectInputMode)
        inputModeDetector.Start();
    sampling = engine::Scheduler::Instance().OnPhase(engine::Phase::Input, [this] { SampleInput(); });
    return engine::CompletedTask();
}

void QKInputManager::DestroyService() {
    inputModeDetector.Stop();
    sampling.reset();
    samplersMap.clear();
    samplerOrder.clear();
}

QKInputSampler* QKInputManager::GetSampler(const std::string& name) {
    auto found = samplersMap.find(name);
    return found == samplersMap.end() ? nullptr : found->second.get();
}

// Turning a map off leaves its samplers in place, and names that already have one are passed over,
// so listeners and triggers survive switching it off and on.
void QKInputManager::SetActionMapEnabled(const std::string& mapName, bool enable) {
    auto map = asset.Find(mapName);
    if (!map)
        return;
    asset.SetMapEnabled(*map, enable);
    if (!enable || mapName == "UI")
        return;
    for (auto& action : map->actions) {
        if (samplersMap.contains(action.Name()))
            continue;
        samplersMap[action.Name()] = std::make_unique<QKInputSampler>(*this, action.Name(), &action);
        samplerOrder.push_back(action.Name());
    }
}

// A panel already listed keeps its first set of allowed samplers. Only its address is stored, so
// it has to be removed before it is destroyed.
void QKInputManager::AddBlockingUI(IBlockingPanel& panel, std::vector<std::string> allowedSamplers) {
    if (std::ranges::any_of(blockingUIs, [&](const auto& entry) { return entry.first == &panel; }))
        return;
    blockingUIs.emplace_back(&panel, std::move(allowedSamplers));
    panel.AddVisibilityListener(this, [this] { recomputeBlocked(); });
    recomputeBlocked();
}

void QKInputManager::RemoveBlockingUI(IBlockingPanel& panel) {
    auto removed = std::erase_if(blockingUIs, [&](const auto& entry) { return entry.first == &panel; });
    if (removed == 0)
        return;
    panel.RemoveVisibilityListener(this);
    recomputeBlocked();
}

// A sampler passes only if every visible panel allows it. When one panel allows A and B and
// another B and C, only B gets through while both are shown.
void QKInputManager::recomputeBlocked() {
    std::set<std::string> passing(samplerOrder.begin(), samplerOrder.end());
    for (const auto& [panel, allowed] : blockingUIs) {
        if (!panel->Visible())
            continue;
        std::erase_if(passing,
                      [&](const std::string& name) { return std::ranges::find(allowed, name) == allowed.end(); });
    }
    blockedSamplers.clear();
    for (const auto& name : samplerOrder)
        if (!passing.contains(name))
            blockedSamplers.insert(name);
}

bool QKInputManager::IsSampling(const std::string& name) const {
    auto found = samplersMap.find(name);
    return processInput && found != samplersMap.end() && found->second->Enabled() && !blockedSamplers.contains(name);
}

void QKInputManager::ChangeInputMode(InputMode mode) {
    inputMode = mode;
    // The mode is stored first, so listeners asking for it already get the new one.
    onInputModeChanged.Invoke(mode);
    const auto& input = engine::Input::Instance();
    if (input.WasUsed(engine::Device::Mouse))
        engine::Log::Info("Current Input Device: Mouse");
    else if (input.WasUsed(engine::Device::Touchscreen))
        engine::Log::Info("Current Input Device: Touchscreen");
    else if (input.WasUsed(engine::Device::Keyboard))
        engine::Log::Info("Current Input Device: Keyboard");
    else if (input.WasUsed(engine::Device::Gamepad))
        engine::Log::Info("Current Input Device: Gamepad ({})", input.GamepadName().value_or(""));
}

void QKInputManager::SampleInput() {
    if (!processInput)
        return;
    // Actions come before object triggers, so that a value set by a binding in this frame is known
    // when a delayed click is judged.
    asset.Update(engine::Input::Instance());
    // Follows the order in which the samplers were made; the map would give alphabetical order.
    for (const auto& name : samplerOrder)
        if (IsSampling(name))
            samplersMap.at(name)->SampleInput();
}
