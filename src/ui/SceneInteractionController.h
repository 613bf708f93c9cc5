#pragma once

#include "ui/InputBlocker.h"

#include "engine/Log.h"
#include "engine/async/Task.h"

#include <functional>
#include <memory>
#include <optional>

/// Blocks the player's input while a flow runs. Flows nest; input returns when the last one ends. A flow lets the
/// player act while it waits on them with `AllowInput`, but only when it is the only one open.
class SceneInteractionController {
public:
    enum class State { Idle = 0, Processing = 1 };

    static SceneInteractionController& Instance();
    /// A fresh gate in place of the old, as at start-up.
    static void Restart();

    /// Runs `flow` with input blocked. Its errors are logged, never passed on.
    engine::Task<> Execute(std::function<engine::Task<>()> flow);
    /// Runs `wait` with the gate lifted one level, and closes it again however the wait ends.
    engine::Task<> AllowInput(std::function<engine::Task<>()> wait);
    template <class T>
    engine::Task<T> AllowInput(std::function<engine::Task<T>()> wait);

    /// Holds one level open until the scope goes.
    class ManualBlockScope {
    public:
        explicit ManualBlockScope(SceneInteractionController& controller) : controller(&controller) {
            controller.EnterProcessing();
        }
        ~ManualBlockScope() {
            if (controller)
                controller->ExitProcessing();
        }
        ManualBlockScope(ManualBlockScope&& other) noexcept : controller(std::exchange(other.controller, nullptr)) {}
        ManualBlockScope& operator=(ManualBlockScope&&) = delete;

    private:
        SceneInteractionController* controller;
    };
    [[nodiscard]] ManualBlockScope ManualBlock() { return ManualBlockScope(*this); }
    /// Drops the block and every open level at once.
    void ForceReset();

    State CurrentState() const { return currentState; }
    int ExecutionDepth() const { return executionDepth; }

private:
    void EnterProcessing();
    void ExitProcessing();
    /// Closes one level again when a wait ends, however it ends.
    struct Reenter {
        SceneInteractionController* controller;
        ~Reenter() { controller->EnterProcessing(); }
    };

    State currentState = State::Idle;
    std::optional<InputBlocker> blocker;
    int executionDepth = 0;
};

template <class T>
engine::Task<T> SceneInteractionController::AllowInput(std::function<engine::Task<T>()> wait) {
    ExitProcessing();
    Reenter reenter{this};
    co_return co_await wait();
}
