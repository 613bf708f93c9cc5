#pragma once

#include "novel/input/InputActions.h"
#include "novel/input/InputService.h"
#include "novel/services/Service.h"
#include "novel/state/StateMap.h"

#include "engine/async/Scheduler.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class QKInputManager;

using IBlockingPanel = novel::IVisibilityNotifier;

/// One action's value with start, end and change events, object triggers and a one-shot interception.
class QKInputSampler : public novel::IInputSampler {
public:
    QKInputSampler(QKInputManager& manager, std::string name, novel::InputAction* action);

    const std::string& Name() const override { return name; }
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }
    float Value() const override { return value; }
    void Activate(float newValue) override { SetInputValue(newValue); }
    engine::CancellationToken GetNext() override;
    engine::CancellationToken InterceptNext(engine::CancellationToken token) override;

    bool StartedDuringFrame() const;
    bool EndedDuringFrame() const;
    void AddObjectTrigger(engine::GameObject& object) override;
    void RemoveObjectTrigger(engine::GameObject& object) override;
    /// A tap or click this frame on one of the trigger objects activates the sampler a frame later.
    void SampleInput();
    void SetInputValue(float newValue);

    std::function<void(float)> onChange;

private:
    struct Intercept {
        engine::CancellationTokenSource request;
        engine::CancellationToken handler;
    };

    QKInputManager& manager;
    std::string name;
    bool enabled = true;
    float value = 0;
    std::uint64_t lastActiveFrame = 0;
    std::vector<engine::Handle<engine::GameObject>> objectTriggers;
    std::vector<Intercept> intercepts;
    std::optional<engine::CancellationTokenSource> onNext;
    std::vector<engine::Task<>> delayedActivations;
};

enum class InputMode { MouseAndKeyboard = 0, Gamepad = 1, Touch = 2 };

/// The game's input service: one sampler per action of the enabled "Novel" and "Stage" maps, sampled once a frame
/// early in the frame, and blocked while a panel that lets only some through is visible.
class QKInputManager : public novel::IService, public novel::IInputService, public novel::IGameStatefulService {
public:
    explicit QKInputManager(novel::InputActionAsset asset = novel::InputActionAsset::GameDefault());
    ~QKInputManager() override;

    engine::Task<> InitializeService() override;
    void DestroyService() override;
    void SaveServiceState(novel::GameStateMap&) override {}
    engine::Task<> LoadServiceState(const novel::GameStateMap&) override { return engine::CompletedTask(); }

    bool ProcessInput() const override { return processInput; }
    void SetProcessInput(bool value) override { processInput = value; }
    QKInputSampler* GetSampler(const std::string& name) override;
    bool TryGetSampler(const std::string& name, QKInputSampler*& sampler) {
        sampler = GetSampler(name);
        return sampler != nullptr;
    }

    /// Enabling a map other than "UI" makes a sampler for each of its actions that has none yet.
    void SetActionMapEnabled(const std::string& mapName, bool enable);
    void AddBlockingUI(IBlockingPanel& panel, std::vector<std::string> allowedSamplers) override;
    void RemoveBlockingUI(IBlockingPanel& panel) override;
    bool IsSampling(const std::string& name) const;

    InputMode GetInputMode() const { return inputMode; }
    /// Raises `onInputModeChanged` also when the mode stays the same.
    void ChangeInputMode(InputMode mode);
    /// The game runs on desktops, so mouse and keyboard until the player picks up something else.
    static InputMode GetDefaultInputMode() { return InputMode::MouseAndKeyboard; }
    std::function<void(InputMode)> onInputModeChanged;

    /// Finds the object under the pointer (in window pixels), as the event system does; without one, trigger
    /// sampling fails. Set-up points it at the event system of the running game loop when nothing else was given.
    std::function<engine::GameObject*(glm::vec2 pointer)> hoveredObject;

    /// Samples every sampler once; the main loop calls this early in each frame.
    void SampleInput();

private:
    void recomputeBlocked();

    novel::InputActionAsset asset;
    bool processInput = false;
    std::map<std::string, std::unique_ptr<QKInputSampler>> samplersMap;
    std::vector<std::string> samplerOrder;
    std::vector<std::pair<IBlockingPanel*, std::vector<std::string>>> blockingUIs;
    std::set<std::string> blockedSamplers;
    InputMode inputMode = InputMode::MouseAndKeyboard;
    std::optional<engine::PhaseHook> sampling;
};
