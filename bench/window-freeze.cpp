// The longest the generate window stops answering while it opens an app and
// shows what it found: a timer that should fire every 5 ms records the
// largest gap between its ticks, from the call of openFolder() until the
// window is idle with the preview and the literal sizes shown. Prints that
// gap and the time to idle, the medians of RUNS openings.
// Usage: bench_window_freeze APP [RUNS]   (QT_QPA_PLATFORM=offscreen)
#include "generate-window/GenerateWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const QString app = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    std::vector<qint64> gaps;
    std::vector<qint64> totals;
    for (int run = 0; run < runs; ++run) {
        GenerateWindow window;
        window.show();
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer ticks;
        ticks.setInterval(5);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        QEventLoop loop;
        QObject::connect(&window, &GenerateWindow::idle, &loop, &QEventLoop::quit);
        clock.start();
        ticks.start();
        // As a person opens it: from the event loop, whose ticks are measured.
        QTimer::singleShot(0, [&] {
            const qint64 before = clock.elapsed();
            window.openFolder(app);
            longest = std::max(longest, clock.elapsed() - before);
            last = clock.elapsed();
        });
        loop.exec();
        longest = std::max(longest, clock.elapsed() - last);
        gaps.push_back(longest);
        totals.push_back(clock.elapsed());
    }
    std::sort(gaps.begin(), gaps.end());
    std::sort(totals.begin(), totals.end());
    std::printf("longest freeze %lld ms, idle after %lld ms\n", static_cast<long long>(gaps[gaps.size() / 2]),
                static_cast<long long>(totals[totals.size() / 2]));
}
