#include "BenchSupport.h"

#include "HeapTuning.h"

#include <benchmark/benchmark.h>

#include <sys/mman.h>

int RunBenchmarks(int argc, char **argv)
{
    // The same allocator settings as the programs, so that a benchmark measures the work and
    // not the page faults of memory handed back to the system between runs. The memory is also
    // locked: virtual machines that page out idle memory behind the process would otherwise
    // make every run pay for faulting it back in.
    KeepFreedMemory();
    mlockall(MCL_CURRENT | MCL_FUTURE);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
