#include "HeapTuning.h"

#include <benchmark/benchmark.h>

// The same allocator settings as the programs, so that a benchmark measures the work and not
// the page faults of memory handed back to the system between runs.
int main(int argc, char **argv)
{
    KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
