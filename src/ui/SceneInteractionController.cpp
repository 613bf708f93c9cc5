/*
 * Counts nested flows and holds one input blocker for them all. Execute opens a level around a
 * flow and AllowInput closes one around a wait, both through the same enter and exit pair.
 */
#include "ui/SceneInteractionController.h"

#include <exception>

namespace {
std::unique_ptr<SceneInteractionController>& instance() {
    static auto gate = std::make_unique<SceneInteractionController>();
    return gate;
}
} // namespace

SceneInteractionController& SceneInteractionController::Instance() {
    return *instance();
}

void SceneInteractionController::Restart() {
    instance() = std::make_unique<SceneInteractionController>();
}

void SceneInteractionController::EnterProcessing() {
    // Only the step from 0 to 1 makes the blocker; a nested flow going from 1 to 2 leaves it
    // alone.
    if (executionDepth++ == 0) {
        currentState = State::Processing;
        blocker.emplace();
    }
}

void SceneInteractionController::ExitProcessing() {
    if (executionDepth-- == 1) {
        blocker.reset();
        currentState = State::Idle;
    }
}

void SceneInteractionController::ForceReset() {
    blocker.reset();
    currentState = State::Idle;
    executionDepth = 0;
}

engine::Task<> SceneInteractionController::Execute(std::function<engine::Task<>()> flow) {
    EnterProcessing();
    try {
        co_await flow();
    } catch (const engine::Cancelled&) {
        // The flow's scene went away; that is no error.
    } catch (const std::exception& error) {
        engine::Log::Error("[SceneInteractionController] 执行异常: {}", error.what());
    } catch (...) {
        engine::Log::Error("[SceneInteractionController] 执行异常: {}", "unknown error");
    }
    // Every exception is caught above, so a failed flow closes its level too.
    ExitProcessing();
}

engine::Task<> SceneInteractionController::AllowInput(std::function<engine::Task<>()> wait) {
    ExitProcessing();
    // Must exist before the wait starts, so that its destructor reopens the level even when the
    // wait throws.
    Reenter reenter{this};
    co_await wait();
}
