// How long the window's own thread is held while a large board loads, and
// while the computer thinks on one: the file is read and the move chosen on
// a thread of its own, and the window's thread only puts the board in place
// and shows it, or plays the move. The counter longest_block_ms is the
// longest time between two turns of the window's event loop, from the
// command until the board is shown or the choice made, on the offscreen
// platform.
//
// Goal: < 200 ms for a 3000 x 3000 board loading and a 3500 x 3500 board
// thinking, so that a screen reader's request is answered at once.
#include "core/board.h"
#include "core/position_text.h"
#include "opening_text.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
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

// Until the choice is in: showing the move afterwards is the window's own
// work, which its board's drawing measures.
void WindowHeldWhileThinking(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    if (LoadBoardText(OpeningOfSide(side)) != LoadResult::Loaded) {
        state.SkipWithError("the board was not loaded");
        return;
    }
    Form1->KI2->setChecked(false);
    qint64 longest = 0;
    for (auto _ : state) {
        const std::int32_t before = Game.MoveCount;
        Form1->Anzeige();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            if (Game.MoveCount == before) {
                longest = std::max(longest, clock.elapsed() - last);
                last = clock.elapsed();
            }
        });
        clock.start();
        ticks.start(0);
        Form1->KI1->trigger();
        while (Game.MoveCount == before) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    state.counters["longest_block_ms"] = double(longest);
}
BENCHMARK(WindowHeldWhileThinking)
    ->Arg(3500)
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
