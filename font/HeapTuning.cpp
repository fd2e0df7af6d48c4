#include "HeapTuning.h"

// Any C library header defines __GLIBC__; without one the tuning below compiled to nothing.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cstdint>

void KeepFreedMemory()
{
#ifdef __GLIBC__
    // Buffers of tens of megabytes would each get fresh pages from the system, and a Show or a
    // Generate of a large font would spend most of its time faulting them in; kept in the
    // heap, they are reused by the next command.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

void PreferHugePages(void *data, qsizetype size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only the whole huge pages inside the buffer; the advice is a hint, and a system that
    // declines it (or has no huge pages) fills the buffer as before.
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (begin + std::uintptr_t(size)) & ~(kHugePage - 1);
    if (size > 0 && first < end)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}
