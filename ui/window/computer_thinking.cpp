// The computer's choice as work for a thread of its own.
#include "ui/window/computer_thinking.h"

#include "core/computer_player.h"

#include <utility>

TComputerThinking::TComputerThinking(QObject* receiver) : thread_(receiver) {}

void TComputerThinking::Start(TStone player, bool mustFlip, TAnswer answer) {
    thread_.Start([player, mustFlip, answer = std::move(answer)](
                      const std::atomic<bool>& cancelled) -> std::function<void()> {
        TPoint square = NoMove;
        std::exception_ptr failure;
        try {
            square = ChooseMove(player, mustFlip, cancelled);
        } catch (...) {
            failure = std::current_exception();
        }
        return [answer, square, failure] { answer(square, failure); };
    });
}

void TComputerThinking::Cancel() {
    thread_.Cancel();
}
