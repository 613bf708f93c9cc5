#pragma once

#include "engine/Errors.h"
#include "engine/async/Cancellation.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

template <class T = void>
class Task;

namespace detail {

struct PromiseBase;

/// One suspended coroutine and the way to unhook it from whatever would wake it. Every wait of the engine is one;
/// it lives in the waiting coroutine's frame while the coroutine sleeps.
class Suspension {
public:
    Suspension() = default;
    explicit Suspension(CancellationToken token) : token(std::move(token)) {}
    Suspension(const Suspension& other) : token(other.token) {}
    Suspension& operator=(const Suspension&) = delete;
    virtual ~Suspension() = default;

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> coroutine) {
        static_assert(std::derived_from<Promise, PromiseBase>, "engine waits are awaited inside engine::Task");
        return Suspend(coroutine, coroutine.promise());
    }

    /// Wakes the coroutine. Touches nothing of this afterwards: the coroutine may end and free it.
    void Resume();
    /// Unhooks the wait and wakes the coroutine, whose wait then throws `Cancelled`.
    void Cancel();
    /// Unhooks from the token and the coroutine, and answers the coroutine to resume.
    std::coroutine_handle<> Release();

protected:
    /// Registers with the source that will call `Resume`.
    virtual void Hook() = 0;
    /// Undoes `Hook`, so that the source will not call `Resume`.
    virtual void Unhook() = 0;
    void ThrowIfCancelled() const {
        if (cancelled)
            throw Cancelled();
    }

private:
    bool Suspend(std::coroutine_handle<> coroutine, PromiseBase& promise);

    CancellationToken token;
    CancellationRegistration registration;
    std::coroutine_handle<> handle;
    PromiseBase* promise = nullptr;
    bool cancelled = false;
};

struct PromiseBase {
    PromiseBase() = default;
    /// A member coroutine of an object belongs to it.
    template <class Owner, class... Args>
        requires std::derived_from<std::remove_cvref_t<Owner>, Object>
    explicit PromiseBase(Owner& owner, Args&...) {
        Adopt(const_cast<std::remove_cvref_t<Owner>&>(owner));
    }
    PromiseBase(const PromiseBase&) = delete;
    ~PromiseBase();

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    bool OwnerGone() const;
    /// Logs the error of a task that nobody will await. `Cancelled` is not an error.
    void ReportUnobserved() noexcept;

    /// The wait this coroutine sleeps in, if any.
    Suspension* pending = nullptr;
    /// The wait of the coroutine that awaits this one.
    Suspension* awaiter = nullptr;
    std::exception_ptr error;
    bool observed = false;
    /// The task object is gone: the frame frees itself when the coroutine ends.
    bool released = false;

private:
    void Adopt(Object& owner);

    Object* owner = nullptr;
    std::shared_ptr<Object> ownerMemory;
};

template <class T>
struct Promise;

template <class T>
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise<T>> coroutine) noexcept {
        auto& promise = coroutine.promise();
        if (auto* waiting = std::exchange(promise.awaiter, nullptr))
            return waiting->Release();
        if (promise.released) {
            promise.ReportUnobserved();
            coroutine.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

template <class T>
struct Promise : PromiseBase {
    using PromiseBase::PromiseBase;

    Task<T> get_return_object() noexcept;
    FinalAwaiter<T> final_suspend() noexcept { return {}; }
    template <class U>
        requires std::convertible_to<U&&, T>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }

    std::optional<T> value;
};

template <>
struct Promise<void> : PromiseBase {
    using PromiseBase::PromiseBase;

    Task<void> get_return_object() noexcept;
    FinalAwaiter<void> final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
};

/// Awaiting a task: wakes when it ends, and gives its result or its error.
template <class T>
class TaskAwaiter : public Suspension {
public:
    explicit TaskAwaiter(std::coroutine_handle<Promise<T>> task) : task(task) {}

    bool await_ready() const noexcept { return !task || task.done(); }
    T await_resume() {
        ThrowIfCancelled();
        if (!task) {
            if constexpr (std::is_void_v<T>)
                return;
            else
                throw std::logic_error("awaited an empty task");
        }
        auto& promise = task.promise();
        promise.observed = true;
        if (promise.error)
            std::rethrow_exception(promise.error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*promise.value);
    }

protected:
    void Hook() override {
        if (task.promise().awaiter)
            throw std::logic_error("a task is awaited by one flow at a time");
        task.promise().awaiter = this;
    }
    void Unhook() override { task.promise().awaiter = nullptr; }

private:
    std::coroutine_handle<Promise<T>> task;
};

} // namespace detail

/// A coroutine that starts at once and runs to its first real wait. Awaiting a finished task does not yield.
/// Drop it, or call `Forget`, to let it run on by itself: its error then goes to the log.
/// A member coroutine of an `Object` belongs to it: once the object is destroyed, its pending wait throws `Cancelled`.
/// Take coroutine parameters by value; a reference may not outlive the first wait.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using ValueType = T;

    /// An empty task, which counts as finished.
    Task() = default;
    Task(Task&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            coroutine = std::exchange(other.coroutine, {});
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsDone() const { return !coroutine || coroutine.done(); }
    /// True when the task ended by throwing (`Cancelled` included).
    bool IsFaulted() const { return coroutine && coroutine.done() && coroutine.promise().error; }
    bool IsCancelled() const { return IsFaulted() && IsCancellation(coroutine.promise().error); }

    /// Lets the task run on by itself; an error other than `Cancelled` goes to the log.
    void Forget() { Release(); }

    detail::TaskAwaiter<T> operator co_await() const noexcept { return detail::TaskAwaiter<T>(coroutine); }

private:
    friend struct detail::Promise<T>;
    explicit Task(std::coroutine_handle<promise_type> coroutine) : coroutine(coroutine) {}

    void Release() noexcept {
        if (!coroutine)
            return;
        auto& promise = coroutine.promise();
        if (coroutine.done()) {
            if (!promise.observed)
                promise.ReportUnobserved();
            coroutine.destroy();
        } else {
            promise.released = true;
        }
        coroutine = {};
    }

    std::coroutine_handle<promise_type> coroutine;
};

namespace detail {

template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

} // namespace detail

/// A task that has already finished.
inline Task<> CompletedTask() {
    co_return;
}

template <class T>
Task<T> FromResult(T value) {
    co_return value;
}

} // namespace engine
