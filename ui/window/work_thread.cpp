// The worker thread and the way back to the window.
#include "ui/window/work_thread.h"

#include <QMetaObject>

#include <utility>

TWorkThread::TWorkThread(QObject* receiver) : receiver_(receiver) {}

TWorkThread::~TWorkThread() {
    Cancel();
    Join();
}

void TWorkThread::Start(TWork work) {
    Join();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    cancelled_ = cancelled;
    worker_ = std::thread([receiver = receiver_, cancelled, work = std::move(work)] {
        std::function<void()> deliver = work(*cancelled);
        if (cancelled->load() || !deliver) {
            return;
        }
        // Checked again on arrival: a cancel may come while the result waits
        // in the window's queue.
        QMetaObject::invokeMethod(
            receiver,
            [cancelled, deliver = std::move(deliver)] {
                if (!cancelled->load()) {
                    deliver();
                }
            },
            Qt::QueuedConnection);
    });
}

void TWorkThread::Cancel() {
    if (cancelled_ != nullptr) {
        cancelled_->store(true);
    }
}

void TWorkThread::Join() {
    if (worker_.joinable()) {
        worker_.join();
    }
}
