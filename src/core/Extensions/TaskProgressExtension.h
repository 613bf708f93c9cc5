#pragma once

#include "engine/async/Task.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>

/// What a screen shows of a long task: the owner writes `Result`, the progress reporter `Message`.
struct ProgressInfo {
    std::string Message;
    std::string Result;
};

namespace TaskProgressExtension {

/// Awaits `task`, rewriting `info->Message` with the time taken after every interval of game time, and with
/// "：完成！" once the task has succeeded. A failure passes on and leaves the last message.
template <class T>
engine::Task<T> WithProgressInfo(engine::Task<T> task, std::shared_ptr<ProgressInfo> info,
                                 std::string message = "正在处理...", double intervalSeconds = 1.0) {
    const auto start = engine::Time::RealNow();
    while (!task.IsDone()) {
        co_await engine::Delay(std::chrono::duration<double>(intervalSeconds));
        if (!task.IsDone())
            info->Message = fmt::format("{}（已耗时: {:.1f}s）", message, (engine::Time::RealNow() - start).count());
    }
    if constexpr (std::is_void_v<T>) {
        co_await task;
        info->Message = message + "：完成！";
    } else {
        T result = co_await task;
        info->Message = message + "：完成！";
        co_return result;
    }
}

} // namespace TaskProgressExtension
