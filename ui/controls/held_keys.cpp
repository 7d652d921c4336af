// The board's held keys, taken before the screen reader's key handling.
#include "ui/controls/held_keys.h"

#include <QApplication>
#include <QWindow>

#include <utility>

namespace {

// The keyboard sends a repeat as a release and a press of the same moment,
// which arrive within a few milliseconds of each other even under load; a
// release with no press after it within this time is the key let go.
constexpr int ReleaseCheck = 20;

} // namespace

THeldKeys::THeldKeys(QWidget* board, std::function<bool(const QKeyEvent&)> holdable,
                     std::function<void(int)> letGo)
    : QObject(board), board_(board), holdable_(std::move(holdable)), letGo_(std::move(letGo)) {
    releaseCheck_.setSingleShot(true);
    releaseCheck_.setInterval(ReleaseCheck);
    connect(&releaseCheck_, &QTimer::timeout, this, [this] {
        const int key = std::exchange(held_, 0);
        if (key != 0) {
            letGo_(key);
        }
    });
    QApplication::instance()->installEventFilter(this);
}

bool THeldKeys::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    auto& key = static_cast<QKeyEvent&>(*event);
    if (receiver == board_ && event->type() == QEvent::KeyPress) {
        NoteBoardKey(key);
        return false;
    }
    if (board_ == nullptr || !receiver->isWindowType() ||
        receiver != board_->window()->windowHandle()) {
        return false;
    }
    if (!event->spontaneous()) {
        // A key from the keyboard that reaches the window only now was held
        // by a filter in front of this one: the screen reader's bridge, which
        // puts itself first whenever a screen reader starts to listen.
        ComeFirst();
        return false;
    }
    return KeyFromTheKeyboard(key);
}

bool THeldKeys::KeyFromTheKeyboard(QKeyEvent& key) {
    if (QApplication::focusWidget() != board_ || !holdable_(key)) {
        return false;
    }
    if (key.type() == QEvent::KeyRelease) {
        releasedKey_ = key.key();
        releasedAt_ = key.timestamp();
        if (key.key() != held_) {
            return false;
        }
        if (key.isAutoRepeat()) {
            HandOn(key);
            return true;
        }
        releaseCheck_.start();
        return false;
    }
    const bool repeat = key.isAutoRepeat() || (key.key() == releasedKey_ &&
                                               key.timestamp() == releasedAt_ && releasedAt_ != 0);
    if (!repeat) {
        // A new press goes through the screen reader; it counts as held once
        // it has reached the board.
        releaseCheck_.stop();
        held_ = 0;
        return false;
    }
    if (key.key() != held_) {
        return false;
    }
    releaseCheck_.stop();
    HandOn(key);
    return true;
}

// The first press reached the board, so the screen reader did not keep it
// for a command of its own: the repeats may go straight to the board.
void THeldKeys::NoteBoardKey(const QKeyEvent& key) {
    if (!key.isAutoRepeat() && holdable_(key)) {
        held_ = key.key();
    }
}

// Filters installed later are asked first; the bridge installs its own once
// a screen reader listens, and again whenever the screen reader asks for
// other events.
void THeldKeys::ComeFirst() {
    if (comingFirst_) {
        return;
    }
    comingFirst_ = true;
    QTimer::singleShot(0, this, [this] {
        comingFirst_ = false;
        QApplication::instance()->installEventFilter(this);
    });
}

// The key goes to the board as a repeat, whatever Qt made of it, the way the
// window would hand it on: not as the keyboard's own, so that no filter
// holds it for the screen reader.
void THeldKeys::HandOn(const QKeyEvent& key) {
    QKeyEvent repeat(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                     key.nativeVirtualKey(), key.nativeModifiers(), key.text(), true,
                     static_cast<quint16>(key.count()));
    repeat.setTimestamp(key.timestamp());
    QCoreApplication::sendEvent(board_, &repeat);
}
