// The worker thread and the way back to the window.
#include "ui/window/work_thread.h"

#include <QMetaObject>

#include <chrono>
#include <utility>

namespace {

using TFlag = std::shared_ptr<std::atomic<bool>>;

// Checked again on arrival: a cancel may come while the result waits in the
// window's queue.
void Deliver(QObject* receiver, const TFlag& cancelled, std::function<void()> deliver) {
    QMetaObject::invokeMethod(
        receiver,
        [cancelled, deliver = std::move(deliver)] {
            if (!cancelled->load()) {
                deliver();
            }
        },
        Qt::QueuedConnection);
}

// Handing the failure on needs a little memory too, which a shortage may
// refuse for a while; the window waits for the answer, so the thread tries
// again until it gets through or the work is given up. The failure handler
// was made on the window's thread, so that nothing here copies it.
void ReportFailure(QObject* receiver, const TFlag& cancelled,
                   const std::shared_ptr<TWorkThread::TFailure>& failed,
                   const std::exception_ptr& failure) {
    while (!cancelled->load()) {
        try {
            Deliver(receiver, cancelled, (*failed)(failure));
            return;
        } catch (...) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

} // namespace

TWorkThread::TWorkThread(QObject* receiver) : receiver_(receiver) {}

TWorkThread::~TWorkThread() {
    Cancel();
    Join();
}

void TWorkThread::Start(TWork work, TFailure failed) {
    Join();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    auto failure = std::make_shared<TFailure>(std::move(failed));
    cancelled_ = cancelled;
    worker_ = std::thread([receiver = receiver_, cancelled, failure, work = std::move(work)] {
        try {
            std::function<void()> deliver = work(*cancelled);
            if (cancelled->load() || !deliver) {
                return;
            }
            Deliver(receiver, cancelled, std::move(deliver));
        } catch (...) {
            ReportFailure(receiver, cancelled, failure, std::current_exception());
        }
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
