// What the user does while a command of the window is still going on (its
// pause, a play out, the computer's thinking): the clicks and keys meant for
// the window, a screen reader's actions and dropped files. They wait in one
// queue, in the order they came, each with what it meant at its moment (its
// receiver, its position, the modifier keys held), and are handed on once the
// command is over.
#pragma once

#include <QObject>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

class QKeyEvent;

class TInputQueue : public QObject {
public:
    // `holding` tells whether input for `window` must wait now; `keyCommand`
    // runs the window's own command for a key that no control claims (the
    // keys that would otherwise have been shortcuts) and says whether it did.
    TInputQueue(QWidget* window, std::function<bool()> holding,
                std::function<bool(const QKeyEvent&)> keyCommand);

    void Enqueue(std::function<void()> action);
    // Hands on the waiting entries in order as long as `goOn` holds before
    // each; an entry that starts a new command leaves the rest waiting.
    void Replay(const std::function<bool()>& goOn);
    // Everything waiting is dropped, as when the window closes.
    void Clear();
    bool Empty() const { return entries_.empty(); }

    // While an entry is handed on: the modifier keys that were held when the
    // user gave it, which may differ from those held now.
    std::optional<Qt::KeyboardModifiers> ReplayedModifiers() const { return replayed_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    struct TEntry {
        std::function<void()> action;
        Qt::KeyboardModifiers modifiers;
    };

    bool IsForTheWindow(QObject* receiver) const;
    void HoldEvent(QObject* receiver, const QEvent& event);
    void DeliverKey(QObject* receiver, QKeyEvent& key);

    QWidget* window_;
    std::function<bool()> holding_;
    std::function<bool(const QKeyEvent&)> keyCommand_;
    std::deque<TEntry> entries_;
    std::optional<Qt::KeyboardModifiers> replayed_;
};
