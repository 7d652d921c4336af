// The computer's choice of a square, worked out on a thread of its own
// (TWorkThread). The answer comes back on the window's thread. The board must
// not change while the thread runs: the window holds every command back until
// the answer is in.
#pragma once

#include "core/game_types.h"
#include "ui/window/work_thread.h"

#include <QObject>

#include <exception>
#include <functional>

class TComputerThinking {
public:
    // A call that gives the square the thread found, or throws what ended
    // it; made on the thread, so that the window's thread copies nothing.
    using TChoice = std::function<TPoint()>;
    using TAnswer = std::function<void(const TChoice& choice)>;

    // Answers are delivered through `receiver`'s event queue.
    // Destroyed, it gives up a choice still running and waits for its
    // thread, which ends within a few thousand units of work, whatever the
    // board's shape.
    explicit TComputerThinking(QObject* receiver);

    void Start(TStone player, bool mustFlip, TAnswer answer);
    // The running choice is given up and its answer never delivered.
    void Cancel();

private:
    TWorkThread thread_;
};
