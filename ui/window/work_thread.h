// Long work of the window (the computer's choice, reading a loaded board) on
// a thread of its own, so that the window keeps painting and answering a
// screen reader meanwhile, however large the board. What the work finds comes
// back through the window's event queue and is applied on its thread; so
// does whatever the work, or handing its result back, threw: nothing thrown
// on the thread ends the program. Both hand-backs are built on the thread,
// so that the window's thread only calls what it gets, and allocates
// nothing before it is inside its own guard. One piece of work at a time; a
// newer start waits for the older to end.
#pragma once

#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

class TWorkThread {
public:
    // The work gets a flag that is set once it is given up, and gives what
    // is to run on the window's thread with its result, or nothing where it
    // gave up.
    using TWork = std::function<std::function<void()>(const std::atomic<bool>& cancelled)>;
    // Gives, on the thread, what is to run on the window's thread with what
    // the work threw instead.
    using TFailure = std::function<std::function<void()>(const std::exception_ptr& failure)>;

    // Results are delivered through `receiver`'s event queue.
    explicit TWorkThread(QObject* receiver);
    // Gives up the work still running and waits for its thread, which ends
    // as soon as the work sees its flag.
    ~TWorkThread();
    TWorkThread(const TWorkThread&) = delete;
    TWorkThread& operator=(const TWorkThread&) = delete;

    void Start(TWork work, TFailure failed);
    // The running work is given up and its result never delivered.
    void Cancel();

private:
    void Join();

    QObject* receiver_;
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
};
