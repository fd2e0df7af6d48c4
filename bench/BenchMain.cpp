#include "BenchFont.h"
#include "BenchSupport.h"
#include "FileWriter.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    // The benchmark font as a file, for the measures of whole processes (bench/process_speed).
    if (argc == 3 && std::strcmp(argv[1], "--write-bench-font") == 0) {
        QString reason;
        if (WriteFileAtomically(QString::fromLocal8Bit(argv[2]), BenchFontSource().toUtf8(),
                                reason))
            return 0;
        std::fprintf(stderr, "%s\n", reason.toLocal8Bit().constData());
        return 1;
    }
    return RunBenchmarks(argc, argv);
}
