#include "core/Utils/ObjectPool/QKArrayPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void ReleaseArrayPages(void* data, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + bytes) / page * page;
    // The allocator's own memory, private and anonymous: the pages are dropped, and the range stays mapped.
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}
