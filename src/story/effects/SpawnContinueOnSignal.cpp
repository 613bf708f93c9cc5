/*
 * Turns a named signal into the end of a task the script waits on. Each wait gets a new completion
 * source, which is settled by a matching signal, by cancellation or by destruction. The waiting
 * flag guards it, so signals outside a wait have no effect.
 */
#include "story/effects/SpawnContinueOnSignal.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(SpawnContinueOnSignal) {
    VRELLIN_FIELD(expectedSignalName);
    VRELLIN_FIELD(enableDebugLog);
    VRELLIN_METHOD(SendSignal);
}

VRELLIN_COMPONENT(CutInBehavior) {}

void SpawnContinueOnSignal::OnDestroy() {
    // The cancellation callback captures this object, so it is dropped first. A wait still open is
    // then cancelled, or the script would never go on.
    registration.Reset();
    if (completionSource && isWaiting)
        completionSource->TrySetCanceled();
    isWaiting = false;
}

void SpawnContinueOnSignal::SetSpawnParameters(const std::vector<std::string>& parameters, bool asap) {
    // An empty first parameter replaces the default name and lets any signal through.
    if (!parameters.empty())
        expectedSignalName = parameters.front();
    if (enableDebugLog)
        engine::Log::Info("[SpawnContinueOnSignal] 参数设置信号名称: '{}'", expectedSignalName);
}

engine::Task<> SpawnContinueOnSignal::AwaitSpawn(engine::CancellationToken token) {
    if (enableDebugLog)
        engine::Log::Info("[SpawnContinueOnSignal] 开始等待信号: '{}'", expectedSignalName);
    completionSource.emplace();
    isWaiting = true;
    // The callback keeps its own copy, tied to this wait even when a later one replaces the
    // member.
    auto source = *completionSource;
    registration = token.Register([this, source]() mutable {
        source.TrySetCanceled();
        isWaiting = false;
    });
    return source.Wait();
}

void SpawnContinueOnSignal::SendSignal(std::string signalName) {
    if (expectedSignalName.empty() || signalName.empty() || signalName == expectedSignalName)
        complete();
}

void SpawnContinueOnSignal::complete() {
    if (!isWaiting || !completionSource)
        return;
    completionSource->TrySetResult();
    isWaiting = false;
    registration.Reset();
    if (enableDebugLog)
        engine::Log::Info("[SpawnContinueOnSignal] 等待已完成");
}

void CutInBehavior::SetSpawnParameters(const std::vector<std::string>& parameters, bool asap) {
    engine::Log::Info("{}", asap ? "True" : "False");
}
