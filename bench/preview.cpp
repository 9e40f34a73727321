// The window's preview of a res folder: the plan with every value at every
// default width, as the window's worker makes it. Prints the median
// milliseconds of RUNS plans, and the rows and cells.
// Usage: bench_preview RES [RUNS]
#include "generation/Generation.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    const QString res = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 9;
    std::vector<qint64> times;
    GenerationPreview preview;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        planGeneration({res}, GenerationSettings{}, &preview);
        times.push_back(timer.elapsed());
    }
    std::sort(times.begin(), times.end());
    std::printf("%lld ms for %zu rows x %lld widths\n", static_cast<long long>(times[times.size() / 2]), preview.rows.size(),
                static_cast<long long>(preview.widths.size()));
}
