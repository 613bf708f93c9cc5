#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

/// A callback that compares by what it calls: the same member function on the same object, or the same free
/// function, whichever instance carries it. So an owner can remove a listener by building it again. A listener made
/// from a lambda equals only its own copies. An empty listener equals every other empty one.
template <class Signature>
class Listener;

template <class R, class... Args>
class Listener<R(Args...)> {
public:
    Listener() = default;
    Listener(R (*function)(Args...)) : call(function) {
        if (function)
            Name(nullptr, function);
    }
    template <class Target, class Class>
        requires std::derived_from<Target, Class>
    Listener(Target& target, R (Class::*method)(Args...))
        : call([object = &target, method](Args... args) -> R {
              return (object->*method)(std::forward<Args>(args)...);
          }) {
        Name(static_cast<const void*>(&target), method);
    }
    template <class Target, class Class>
        requires std::derived_from<Target, Class>
    Listener(const Target& target, R (Class::*method)(Args...) const)
        : call([object = &target, method](Args... args) -> R {
              return (object->*method)(std::forward<Args>(args)...);
          }) {
        Name(static_cast<const void*>(&target), method);
    }
    template <class Callable>
        requires(!std::is_convertible_v<Callable, R (*)(Args...)> && std::is_invocable_r_v<R, Callable&, Args...> &&
                 !std::same_as<std::remove_cvref_t<Callable>, Listener>)
    Listener(Callable callable) : call(std::move(callable)), lambdaId(NextLambdaId()) {}

    explicit operator bool() const { return static_cast<bool>(call); }
    R operator()(Args... args) const { return call(std::forward<Args>(args)...); }

    friend bool operator==(const Listener& a, const Listener& b) {
        if (!a.call || !b.call)
            return !a.call && !b.call;
        if (a.lambdaId || b.lambdaId)
            return a.lambdaId == b.lambdaId;
        return a.target == b.target && a.method == b.method &&
               (a.methodType == b.methodType || (a.methodType && b.methodType && *a.methodType == *b.methodType));
    }

private:
    std::function<R(Args...)> call;
    const void* target = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<std::byte, 2 * sizeof(void*)> method{};
    std::uint64_t lambdaId = 0;

    template <class Function>
    void Name(const void* object, Function function) {
        static_assert(sizeof(Function) <= sizeof(method));
        target = object;
        methodType = &typeid(Function);
        std::memcpy(method.data(), &function, sizeof(Function));
    }
    static std::uint64_t NextLambdaId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
};
