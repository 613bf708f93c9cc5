/*
 * Supplies UTC time from the device clock, a settable debug clock or a chain of sources; an empty
 * result means no answer.
 */
#include "state/TimeProviders.h"

engine::Task<std::optional<engine::DateTime>> LocalTimeProvider::SyncUtcTime(engine::CancellationToken) {
    co_return Dates::UtcNow();
}

engine::Task<std::optional<engine::DateTime>> DebugTimeProvider::SyncUtcTime(engine::CancellationToken) {
    if (syncFailureEnabled)
        co_return std::nullopt;
    co_return utcTime;
}

engine::Task<std::optional<engine::DateTime>> NetworkTimeProvider::SyncUtcTime(engine::CancellationToken token) {
    // Sources are awaited one after another, and cancellation is checked before each. The minimum
    // date counts as no answer, so the next source is tried. The task reads `providers` through
    // this object, which must outlive it.
    for (const auto& provider : providers) {
        token.ThrowIfCancellationRequested();
        const auto answer = co_await provider->SyncUtcTime(token);
        if (answer && !Dates::IsMin(*answer))
            co_return Dates::WithKind(*answer, engine::DateTimeKind::Utc);
    }
    co_return std::nullopt;
}
