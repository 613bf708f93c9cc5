#pragma once

#include "engine/async/Scheduler.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace engine {

namespace detail {

/// A job for a worker thread, shared by the worker and the waiting flow.
struct WorkerJob {
    std::function<void()> run;
    std::exception_ptr error;
    /// Touched only on the main thread.
    Suspension* waiter = nullptr;
};

/// Hands `job` to a worker; the main loop wakes its waiter in the update phase after it is done.
void Dispatch(std::shared_ptr<WorkerJob> job);

template <class T>
class WorkerWait : public Suspension {
public:
    explicit WorkerWait(std::function<T()> work)
        : job(std::make_shared<WorkerJob>()), result(std::make_shared<Slot>()) {
        job->run = [work = std::move(work), slot = result] {
            if constexpr (std::is_void_v<T>)
                work();
            else
                slot->value.emplace(work());
        };
    }

    bool await_ready() const noexcept { return false; }
    T await_resume() {
        ThrowIfCancelled();
        if (job->error)
            std::rethrow_exception(job->error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*result->value);
    }

protected:
    void Hook() override {
        job->waiter = this;
        Dispatch(job);
    }
    // The worker cannot be stopped; its result is dropped.
    void Unhook() override { job->waiter = nullptr; }

private:
    struct Slot {
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    };

    std::shared_ptr<WorkerJob> job;
    std::shared_ptr<Slot> result;
};

} // namespace detail

/// Runs `work` on a worker thread and wakes the flow on the main loop with its result or its error. The work must
/// not touch scene objects; if the flow ends first, the work still finishes and its result is dropped.
template <class Work>
auto RunOnWorker(Work work) {
    using Result = std::invoke_result_t<Work&>;
    return detail::WorkerWait<Result>(std::function<Result()>(std::move(work)));
}

} // namespace engine
