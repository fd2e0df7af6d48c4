#include "HeapTuning.h"

// Any C library header defines __GLIBC__; without one the tuning below compiled to nothing.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
