// How long the window's own thread is held while a large board loads: the
// file is read on a thread of its own, and the window's thread only puts
// the board in place and shows it. The counter longest_block_ms is the
// longest time between two turns of the window's event loop, from the
// command until the board is shown, on the offscreen platform.
//
// Goal: < 200 ms for a 3000 x 3000 board, so that a screen reader's request
// is answered at once.
#include "core/board.h"
#include "opening_text.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

namespace {

void WindowHeldWhileLoading(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("gross.txt"));
    std::ofstream(file.toStdString(), std::ios::binary) << OpeningOfSide(side);
    Form1->RunFileDialog = [file](QFileDialog&) { return std::optional<QString>(file); };
    qint64 longest = 0;
    for (auto _ : state) {
        NewGame();
        Form1->Anzeige();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        clock.start();
        ticks.start(0);
        Form1->Laden1->trigger();
        while (BoardWidth != side) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // The board's first paint belongs to the load.
        QCoreApplication::processEvents();
        longest = std::max(longest, clock.elapsed() - last);
    }
    state.counters["longest_block_ms"] = double(longest);
}
BENCHMARK(WindowHeldWhileLoading)
    ->Arg(3000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    TForm1 window;
    Form1 = &window;
    window.show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
