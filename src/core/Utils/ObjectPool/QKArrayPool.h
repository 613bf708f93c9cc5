#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <map>
#include <type_traits>
#include <vector>

/// Gives the whole pages within `bytes` bytes from `data` back to the system: they read as zeros when next touched.
void ReleaseArrayPages(void* data, std::size_t bytes);

/// Rents reusable arrays: up to 1,048,576 elements from the shared pool, larger ones from a private pool of up to
/// 8,388,608 elements that keeps at most 4 arrays of each size. An array comes back to the pool its length selects.
/// A rented array may be longer than asked for and holds whatever its last renter left in it.
template <class T>
class QKArrayPool {
public:
    static constexpr std::size_t SharedPoolLimit = 1'048'576;
    static constexpr std::size_t BigBufferLimit = 8'388'608;

    static std::vector<T> Rent(std::size_t size) {
        Pool& pool = size <= SharedPoolLimit ? Shared() : BigBufferArrayPool();
        const std::size_t length = SizeClass(size);
        if (length > BigBufferLimit)
            return std::vector<T>(size);
        auto& kept = pool.arrays[length];
        if (kept.empty())
            return std::vector<T>(length);
        std::vector<T> array = std::move(kept.back());
        kept.pop_back();
        return array;
    }

    static void Return(std::vector<T>&& array, bool clearArray) {
        const std::size_t length = array.size();
        if (length == 0 || length > BigBufferLimit || std::bit_ceil(length) != length || length < MinimumLength)
            return;
        Pool& pool = length <= SharedPoolLimit ? Shared() : BigBufferArrayPool();
        auto& kept = pool.arrays[length];
        if (kept.size() >= pool.perSize)
            return;
        if (clearArray)
            std::fill(array.begin(), array.end(), T{});
        // An idle array of a mebibyte or more keeps its place but not its memory, which the next renter gets back
        // as zeros: the record store's buffer alone is four of them, and it is idle between writes.
        if constexpr (std::is_trivially_copyable_v<T>)
            if (length * sizeof(T) >= IdleBytesReleased)
                ReleaseArrayPages(array.data(), length * sizeof(T));
        kept.push_back(std::move(array));
    }

    /// How many idle arrays of `length` elements the pool that serves that length keeps.
    static std::size_t IdleCount(std::size_t length) {
        Pool& pool = length <= SharedPoolLimit ? Shared() : BigBufferArrayPool();
        const auto found = pool.arrays.find(length);
        return found == pool.arrays.end() ? 0 : found->second.size();
    }

private:
    static constexpr std::size_t MinimumLength = 16;
    static constexpr std::size_t IdleBytesReleased = 1 << 20;

    struct Pool {
        std::size_t perSize;
        std::map<std::size_t, std::vector<std::vector<T>>> arrays;
    };

    static std::size_t SizeClass(std::size_t size) { return std::max(MinimumLength, std::bit_ceil(size)); }
    static Pool& Shared() {
        static Pool pool{8, {}};
        return pool;
    }
    static Pool& BigBufferArrayPool() {
        static Pool pool{4, {}};
        return pool;
    }
};
