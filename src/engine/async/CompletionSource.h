#pragma once

#include "engine/async/Coroutine.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

template <class T>
struct CompletionState {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<Suspension*> waiters;

    bool IsDone() const { return value.has_value() || error; }
    void WakeAll() {
        // A woken flow may cancel another waiter, which then leaves this list.
        while (!waiters.empty()) {
            auto* waiter = waiters.front();
            waiters.erase(waiters.begin());
            waiter->Resume();
        }
    }
};

template <class T>
class CompletionAwaiter : public Suspension {
public:
    explicit CompletionAwaiter(std::shared_ptr<CompletionState<T>> state) : state(std::move(state)) {}

    bool await_ready() const noexcept { return state->IsDone(); }
    T await_resume() const {
        ThrowIfCancelled();
        if (state->error)
            std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>)
            return *state->value;
    }

protected:
    void Hook() override { state->waiters.push_back(this); }
    void Unhook() override { std::erase(state->waiters, this); }

private:
    std::shared_ptr<CompletionState<T>> state;
};

} // namespace detail

/// A result that something else sets later, such as the answer of a dialog. Any number of flows may await it;
/// they wake in the order they began to wait, inside the call that sets it. Copies share one result. When the last
/// copy goes without a result, nothing can set one any more, and the waiting flows end with `Cancelled`.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource()
        : state(std::make_shared<detail::CompletionState<T>>()), abandon(std::make_shared<Abandon>(state)) {}

    bool IsDone() const { return state->IsDone(); }

    /// False, and nothing changes, when the result was set already.
    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (IsDone())
            return false;
        state->value.emplace(std::move(value));
        wake();
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (IsDone())
            return false;
        state->value.emplace(true);
        wake();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (IsDone())
            return false;
        state->error = std::move(error);
        wake();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(Cancelled())); }

    /// Throws `std::logic_error` when the result was set already.
    template <class... U>
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...))
            throw std::logic_error("the result was set already");
    }

    detail::CompletionAwaiter<T> operator co_await() const { return detail::CompletionAwaiter<T>(state); }
    /// A task that ends with the result, for `WhenAny` and the like.
    Task<T> Wait() const { return Await(state); }

private:
    // A woken flow may drop the last copy of this source, and this object with it: the state stays for the loop.
    void wake() {
        auto keep = state;
        keep->WakeAll();
    }

    static Task<T> Await(std::shared_ptr<detail::CompletionState<T>> state) {
        co_return co_await detail::CompletionAwaiter<T>(std::move(state));
    }

    struct Abandon {
        std::shared_ptr<detail::CompletionState<T>> state;
        ~Abandon() {
            if (!state->IsDone()) {
                state->error = std::make_exception_ptr(Cancelled());
                state->WakeAll();
            }
        }
    };

    std::shared_ptr<detail::CompletionState<T>> state;
    std::shared_ptr<Abandon> abandon;
};

} // namespace engine
