#pragma once

#include "engine/Delegate.h"
#include "engine/async/Cancellation.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace novel {

/// One input action's value, with start, end and change notifications.
class IInputSampler {
public:
    virtual ~IInputSampler() = default;
    virtual const std::string& Name() const = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual float Value() const = 0;
    bool Active() const { return Value() != 0; }
    /// Sets the value as a player would.
    virtual void Activate(float value) = 0;
    /// Cancelled at the next activation (the value becoming non-zero).
    virtual engine::CancellationToken GetNext() = 0;
    /// The next value change goes to the caller only; the returned token is cancelled when it comes.
    virtual engine::CancellationToken InterceptNext(engine::CancellationToken token) = 0;
    /// A tap on the object, when nothing above it takes the tap, counts as this input.
    virtual void AddObjectTrigger(engine::GameObject& object) = 0;
    virtual void RemoveObjectTrigger(engine::GameObject& object) = 0;

    /// When the value turns non-zero, and when it returns to zero. Each listener hears every change; a listener
    /// removes itself by naming its object and method again.
    engine::Delegate<> onStart;
    engine::Delegate<> onEnd;
};

/// Something that shows and hides, and tells its listeners each time (panels).
class IVisibilityNotifier {
public:
    virtual ~IVisibilityNotifier() = default;
    virtual bool Visible() const = 0;
    /// One listener per key; called after every change of `Visible`.
    virtual void AddVisibilityListener(const void* key, std::function<void()> listener) = 0;
    virtual void RemoveVisibilityListener(const void* key) = 0;
};

/// The engine's input service: samplers by action name, and the switch that lets input through at all.
class IInputService {
public:
    virtual ~IInputService() = default;
    virtual bool ProcessInput() const = 0;
    virtual void SetProcessInput(bool process) = 0;
    /// Null for a name without a sampler.
    virtual IInputSampler* GetSampler(const std::string& name) = 0;
    /// While `panel` is visible only the samplers it allows take input; with several visible, a sampler must be
    /// allowed by each. A panel already registered keeps its first list.
    virtual void AddBlockingUI(IVisibilityNotifier& panel, std::vector<std::string> allowedSamplers) = 0;
    virtual void RemoveBlockingUI(IVisibilityNotifier& panel) = 0;
};

} // namespace novel
