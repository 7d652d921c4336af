// The computer's choice as work for a thread of its own.
#include "ui/window/computer_thinking.h"

#include "core/computer_player.h"

#include <utility>

// Runs the computer's choice on a work thread. Start gives the thread one function for the search
// and one for an exception that ended it; both lead to the same answer, called with a TChoice that
// gives the square or throws the failure again.
TComputerThinking::TComputerThinking(QObject* receiver) : thread_(receiver) {}

void TComputerThinking::Start(TStone player, bool mustFlip, TAnswer answer) {
    thread_.Start(
        [player, mustFlip, answer](const std::atomic<bool>& cancelled) -> std::function<void()> {
            const TPoint square = ChooseMove(player, mustFlip, cancelled);
            TChoice choice = [square] { return square; };
            return [answer, choice] { answer(choice); };
        },
        [answer](const std::exception_ptr& failure) -> std::function<void()> {
            TChoice choice = [failure]() -> TPoint { std::rethrow_exception(failure); };
            return [answer, choice] { answer(choice); };
        });
}

void TComputerThinking::Cancel() {
    thread_.Cancel();
}
