// The thread of the computer's choice and the way back to the window.
#include "ui/window/computer_thinking.h"

#include "core/computer_player.h"

#include <QMetaObject>

#include <utility>

TComputerThinking::TComputerThinking(QObject* receiver) : receiver_(receiver) {}

TComputerThinking::~TComputerThinking() {
    Cancel();
    Join();
}

void TComputerThinking::Start(TStone player, bool mustFlip, TAnswer answer) {
    Join();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    cancelled_ = cancelled;
    worker_ = std::thread(
        [receiver = receiver_, player, mustFlip, cancelled, answer = std::move(answer)] {
            TPoint square = NoMove;
            std::exception_ptr failure;
            try {
                square = ChooseMove(player, mustFlip, *cancelled);
            } catch (...) {
                failure = std::current_exception();
            }
            if (cancelled->load()) {
                return;
            }
            // Checked again on arrival: a cancel may come while the answer waits
            // in the window's queue.
            QMetaObject::invokeMethod(
                receiver,
                [cancelled, answer, square, failure] {
                    if (!cancelled->load()) {
                        answer(square, failure);
                    }
                },
                Qt::QueuedConnection);
        });
}

void TComputerThinking::Cancel() {
    if (cancelled_ != nullptr) {
        cancelled_->store(true);
    }
}

void TComputerThinking::Join() {
    if (worker_.joinable()) {
        worker_.join();
    }
}
