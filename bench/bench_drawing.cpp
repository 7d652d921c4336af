// How long the window's full refresh takes: the labels, both drawings and the
// forced repaints, on the offscreen platform.
#include "core/board.h"
#include "core/computer_player.h"
#include "core/rules.h"
#include "ui/window/unit1.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Starts a fresh game and lets the computer choose for both sides, since each choice is made for
// whoever Game.Player names at that moment.
void PlayMoves(int moves) {
    NewGame();
    for (int i = 0; i < moves; ++i) {
        const TPoint square = ChooseMove(Game.Player, Game.MustFlip);
        PlaceStone(square.X, square.Y, Game.Player);
    }
}

void BM_AnzeigeOpening(benchmark::State& state) {
    NewGame();
    for (auto _ : state) {
        Form1->Anzeige();
    }
}
BENCHMARK(BM_AnzeigeOpening)->Unit(benchmark::kMicrosecond);

void BM_AnzeigeFullBoard(benchmark::State& state) {
    // Sixty moves fill an 8 x 8 board: 64 squares less the four opening stones.
    PlayMoves(60);
    Game.Hint = MakePoint(0, 0);
    for (auto _ : state) {
        Form1->Anzeige();
    }
}
BENCHMARK(BM_AnzeigeFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is built, which picks its platform then; a value already set
    // in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    TForm1 window;
    // The benchmarks reach the window only through this pointer, so it is set before they run.
    Form1 = &window;
    window.show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
