#include "HeapTuning.h"

#include <cstdlib>

#include <gtest/gtest.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef __GLIBC__
// A buffer of tens of megabytes comes from the heap, where its pages stay for the next one,
// and not from a mapping of its own that is handed back, and faulted in afresh, every time.
TEST(HeapTuning, LargeBuffersStayInTheHeap)
{
    KeepFreedMemory();
    const std::size_t mappedBefore = mallinfo2().hblks;
    void *volatile buffer = std::malloc(64 * 1024 * 1024);
    ASSERT_NE(buffer, nullptr);
    const std::size_t mappedWith = mallinfo2().hblks;
    std::free(buffer);
    EXPECT_EQ(mappedWith, mappedBefore);
}
#endif

} // namespace
