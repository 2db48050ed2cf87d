/*
 * Passes the whole pages inside a large buffer to madvise on Linux, and does nothing on other
 * systems.
 */
#include "platform/memory/LargeBuffer.h"
#include <cstdint>
#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tarok::memory {

void AdviseLargeSequentialWrite(char* start, qsizetype size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size < 4 * 1024 * 1024)
        return; // smaller buffers gain nothing worth a system call
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Start rounds up and end down, so memory shared with neighbours stays out: with 4096-byte
    // pages, 5000 becomes 8192.
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(start) + std::uintptr_t(size)) & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    Q_UNUSED(start);
    Q_UNUSED(size);
#endif
}

} // namespace tarok::memory
