#pragma once

#include "engine/async/Task.h"

#include <gtest/gtest.h>
#include <optional>

/// The result of a task that finishes without the main loop, as the tasks of this folder do.
template <class T>
T Finished(engine::Task<T> task) {
    std::optional<T> result;
    auto await = [](engine::Task<T> running, std::optional<T>* out) -> engine::Task<> { *out = co_await running; };
    auto waiting = await(std::move(task), &result);
    EXPECT_TRUE(waiting.IsDone()) << "the task waits for the main loop";
    return result.value();
}
