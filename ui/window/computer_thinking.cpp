// The computer's choice as work for a thread of its own.
#include "ui/window/computer_thinking.h"

#include "core/computer_player.h"

#include <utility>

TComputerThinking::TComputerThinking(QObject* receiver) : thread_(receiver) {}

void TComputerThinking::Start(TStone player, bool mustFlip, TAnswer answer) {
    thread_.Start(
        [player, mustFlip, answer](const std::atomic<bool>& cancelled) -> std::function<void()> {
            const TPoint square = ChooseMove(player, mustFlip, cancelled);
            return [answer, square] { answer(square, nullptr); };
        },
        [answer](const std::exception_ptr& failure) { answer(NoMove, failure); });
}

void TComputerThinking::Cancel() {
    thread_.Cancel();
}
