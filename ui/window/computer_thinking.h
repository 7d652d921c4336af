// The computer's choice of a square, worked out on a thread of its own so that
// the window keeps painting and answering a screen reader while it thinks,
// however large the board. The answer comes back on the window's thread. The
// board must not change while the thread runs: the window holds every command
// back until the answer is in.
#pragma once

#include "core/game_types.h"

#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

class TComputerThinking {
public:
    // What the thread found, or the exception that ended it.
    using TAnswer = std::function<void(TPoint square, std::exception_ptr failure)>;

    // Answers are delivered through `receiver`'s event queue.
    explicit TComputerThinking(QObject* receiver);
    // Gives up a choice still running and waits for its thread, which ends
    // within one column of the board.
    ~TComputerThinking();
    TComputerThinking(const TComputerThinking&) = delete;
    TComputerThinking& operator=(const TComputerThinking&) = delete;

    void Start(TStone player, bool mustFlip, TAnswer answer);
    // The running choice is given up and its answer never delivered.
    void Cancel();

private:
    void Join();

    QObject* receiver_;
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
};
