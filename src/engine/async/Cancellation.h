#pragma once

#include "engine/Errors.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

struct CancellationState {
    struct Callback {
        std::uint64_t id;
        std::function<void()> run;
    };

    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::vector<Callback> callbacks;

    void Cancel();
    void Remove(std::uint64_t id);
};

} // namespace detail

/// Undoes a `CancellationToken::Register` when it goes away.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : state(std::move(state)), id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept
        : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    ~CancellationRegistration() { Reset(); }

    void Reset();

private:
    std::weak_ptr<detail::CancellationState> state;
    std::uint64_t id = 0;
};

/// Tells a flow that it should stop. The default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state && state->cancelled; }
    bool CanBeCancelled() const { return state != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested())
            throw Cancelled();
    }
    /// Runs `callback` when the token is cancelled, or at once when it already is.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken&, const CancellationToken&) = default;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> state;
};

/// Hands out tokens and cancels them. Letting the source go does not cancel its tokens.
class CancellationTokenSource {
public:
    CancellationTokenSource() : state(std::make_shared<detail::CancellationState>()) {}
    /// A source that is also cancelled when any of `tokens` is.
    static CancellationTokenSource CreateLinked(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const { return CancellationToken(state); }
    bool IsCancellationRequested() const { return state->cancelled; }
    /// Runs the registered callbacks once, in the order they were registered.
    void Cancel() { state->Cancel(); }

private:
    std::shared_ptr<detail::CancellationState> state;
    std::vector<CancellationRegistration> links;
};

} // namespace engine
