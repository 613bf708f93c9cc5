#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/Coroutine.h"

#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

template <class Awaitable>
using AwaitResult = std::decay_t<decltype(std::declval<Awaitable&>().await_resume())>;

template <class Awaitable>
Task<AwaitResult<Awaitable>> Wrap(Awaitable awaitable) {
    co_return co_await awaitable;
}

/// A task that ends with the awaitable: the task itself, or a flow that awaits it.
template <class Awaitable>
auto AsTask(Awaitable&& awaitable) {
    if constexpr (IsTask<std::remove_cvref_t<Awaitable>>::value)
        return std::move(awaitable);
    else
        return Wrap(std::forward<Awaitable>(awaitable));
}

template <class... A>
concept AllTasks = (IsTask<std::remove_cvref_t<A>>::value && ...);

/// Awaits `task`, keeping its error for later so that the other tasks are still awaited.
template <class T>
Task<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>> Settle(Task<T>& task,
                                                                           std::exception_ptr& firstError) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            co_return true;
        } else {
            co_return co_await task;
        }
    } catch (...) {
        if (!firstError)
            firstError = std::current_exception();
    }
    co_return std::nullopt;
}

template <class T, class Result>
Task<> ForwardWinner(Task<T> task, TaskCompletionSource<Result> winner, std::size_t index) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            winner.TrySetResult(index);
        } else {
            auto value = co_await task;
            winner.TrySetResult(Result{index, std::move(value)});
        }
    } catch (...) {
        // A task that fails after another has won fails on its own, in the log.
        if (!winner.TrySetException(std::current_exception()))
            throw;
    }
}

} // namespace detail

/// Ends when every task has ended. Then throws the error of the first task, in argument order, that failed.
template <class... T>
    requires(std::is_void_v<T> && ...)
Task<> WhenAll(Task<T>... tasks) {
    std::exception_ptr firstError;
    (co_await detail::Settle(tasks, firstError), ...);
    if (firstError)
        std::rethrow_exception(firstError);
}

template <class... T>
    requires(!std::is_void_v<T> && ...)
Task<std::tuple<T...>> WhenAll(Task<T>... tasks) {
    std::exception_ptr firstError;
    std::tuple<std::optional<T>...> results{co_await detail::Settle(tasks, firstError)...};
    if (firstError)
        std::rethrow_exception(firstError);
    co_return std::apply([](auto&... result) { return std::tuple<T...>(std::move(*result)...); }, results);
}

template <class T>
auto WhenAll(std::vector<Task<T>> tasks) -> Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> {
    std::exception_ptr firstError;
    if constexpr (std::is_void_v<T>) {
        for (auto& task : tasks)
            co_await detail::Settle(task, firstError);
        if (firstError)
            std::rethrow_exception(firstError);
    } else {
        std::vector<std::optional<T>> settled;
        for (auto& task : tasks)
            settled.push_back(co_await detail::Settle(task, firstError));
        if (firstError)
            std::rethrow_exception(firstError);
        std::vector<T> results;
        for (auto& result : settled)
            results.push_back(std::move(*result));
        co_return results;
    }
}

/// Waits and other awaitables join tasks as tasks of their own.
template <class... A>
    requires(!detail::AllTasks<A...>)
auto WhenAll(A&&... awaitables) {
    return WhenAll(detail::AsTask(std::forward<A>(awaitables))...);
}

/// Ends when the first task ends, and tells its index (its error, if it failed). The others run on.
template <class... T>
    requires(std::is_void_v<T> && ...)
Task<std::size_t> WhenAny(Task<T>... tasks) {
    TaskCompletionSource<std::size_t> winner;
    std::size_t index = 0;
    (detail::ForwardWinner(std::move(tasks), winner, index++).Forget(), ...);
    co_return co_await winner;
}

template <class... A>
    requires(!detail::AllTasks<A...>)
auto WhenAny(A&&... awaitables) {
    return WhenAny(detail::AsTask(std::forward<A>(awaitables))...);
}

template <class T>
    requires std::is_void_v<T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty())
        throw std::invalid_argument("WhenAny of no tasks would never end");
    TaskCompletionSource<std::size_t> winner;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        detail::ForwardWinner(std::move(tasks[i]), winner, i).Forget();
    co_return co_await winner;
}

/// The index of the first task to end, and its result.
template <class T>
    requires(!std::is_void_v<T>)
Task<std::pair<std::size_t, T>> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty())
        throw std::invalid_argument("WhenAny of no tasks would never end");
    TaskCompletionSource<std::pair<std::size_t, T>> winner;
    for (std::size_t i = 0; i < tasks.size(); ++i)
        detail::ForwardWinner(std::move(tasks[i]), winner, i).Forget();
    co_return co_await winner;
}

} // namespace engine
