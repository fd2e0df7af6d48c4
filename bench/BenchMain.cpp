#include "BareScan.h"
#include "BenchFont.h"
#include "BenchSupport.h"
#include "FileWriter.h"

#include <QFile>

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
    // One bare pass over a file, the yardstick of the whole-process measures.
    if (argc == 3 && std::strcmp(argv[1], "--bare-scan") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s\n", file.errorString().toLocal8Bit().constData());
            return 1;
        }
        std::printf("%llu\n", static_cast<unsigned long long>(BareScanSum(file.readAll())));
        return 0;
    }
    return RunBenchmarks(argc, argv);
}
