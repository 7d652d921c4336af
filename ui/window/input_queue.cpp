// The window's one queue of input given while a command goes on. It sits in
// front of every receiver as an application-wide event filter, so that a
// click on the menu bar waits as a click on the board does. Input from the
// platform is taken where it reaches the window, before Qt hands it to a
// control, and is handed on there later, so that it takes the way it would
// have taken at once: a click on a menu title opens the menu, and the click
// after it goes to the open menu. Input sent straight to a control waits for
// that control.
#include "ui/window/input_queue.h"

#include <QApplication>
#include <QInputEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <memory>
#include <utility>

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

TInputQueue::TInputQueue(QWidget* window, std::function<bool()> holding,
                         std::function<bool(const QKeyEvent&)> keyCommand)
    : QObject(window), window_(window), holding_(std::move(holding)),
      keyCommand_(std::move(keyCommand)) {
    QApplication::instance()->installEventFilter(this);
}

void TInputQueue::Enqueue(std::function<void()> action) {
    entries_.push_back({std::move(action), QGuiApplication::keyboardModifiers()});
}

void TInputQueue::Replay(const std::function<bool()>& goOn) {
    while (!entries_.empty() && goOn()) {
        TEntry entry = std::move(entries_.front());
        entries_.pop_front();
        const std::optional<Qt::KeyboardModifiers> outer =
            std::exchange(replayed_, entry.modifiers);
        entry.action();
        replayed_ = outer;
    }
}

void TInputQueue::Clear() {
    entries_.clear();
}

bool TInputQueue::IsForTheWindow(QObject* receiver) const {
    if (receiver->isWindowType()) {
        return receiver == window_->windowHandle();
    }
    return receiver->isWidgetType() && static_cast<QWidget*>(receiver)->window() == window_;
}

bool TInputQueue::eventFilter(QObject* receiver, QEvent* event) {
    if (!IsUserInput(event->type()) || !IsForTheWindow(receiver) || !holding_()) {
        return false;
    }
    // The key's shortcut check comes first; taking it here keeps the key
    // from every shortcut now, and the key itself comes next and waits.
    if (event->type() != QEvent::ShortcutOverride) {
        HoldEvent(receiver, *event);
    }
    event->accept();
    return true;
}

void TInputQueue::HoldEvent(QObject* receiver, const QEvent& event) {
    const QPointer<QObject> target(receiver);
    const std::shared_ptr<QEvent> copy(event.clone());
    const Qt::KeyboardModifiers modifiers = static_cast<const QInputEvent&>(event).modifiers();
    entries_.push_back({[this, target, copy] {
                            if (target == nullptr) {
                                return;
                            }
                            if (copy->type() == QEvent::KeyPress) {
                                DeliverKey(target, static_cast<QKeyEvent&>(*copy));
                            } else {
                                QCoreApplication::sendEvent(target, copy.get());
                            }
                        },
                        modifiers});
}

// A key goes the way it would have gone at once: first offered to the
// controls as a possible shortcut (the menu bar takes Alt there), then, where
// nobody claims it, to the window's own key commands, and only then to the
// control as a key.
void TInputQueue::DeliverKey(QObject* receiver, QKeyEvent& key) {
    QKeyEvent offer(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(),
                    key.isAutoRepeat(), static_cast<quint16>(key.count()));
    offer.ignore();
    QCoreApplication::sendEvent(receiver, &offer);
    if (!offer.isAccepted() && keyCommand_(key)) {
        return;
    }
    QCoreApplication::sendEvent(receiver, &key);
}
