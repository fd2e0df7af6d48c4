#pragma once

/// Sets up memory as the programs do, then runs the benchmarks that argv selects; returns
/// the exit status.
int RunBenchmarks(int argc, char **argv);
