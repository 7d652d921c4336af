// A key held down on the board, seen before a screen reader sees it. Once a
// screen reader listens, Qt's accessibility bridge takes every key from the
// keyboard, reports it to the screen reader and holds it until the answer
// comes (or 100 ms pass); a held arrow's repeats then reach the board late
// and in bunches, and their reports keep the screen reader busy while the
// board wants it to speak. This filter stands in front of the bridge: the
// first press and the release still go the usual way, through the screen
// reader, which interrupts its speech there or takes the key for a command
// of its own; the repeats of a key whose first press reached the board go
// straight to the board. The release is told at once.
#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class THeldKeys : public QObject {
public:
    // `holdable` picks the keys meant for the board that may be held;
    // `letGo` is told, with its Qt key, when such a held key is let go.
    THeldKeys(QWidget* board, std::function<bool(const QKeyEvent&)> holdable,
              std::function<void(int)> letGo);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool KeyFromTheKeyboard(QKeyEvent& key);
    void NoteBoardKey(const QKeyEvent& key);
    void ComeFirst();
    void HandOn(const QKeyEvent& key);

    QPointer<QWidget> board_;
    std::function<bool(const QKeyEvent&)> holdable_;
    std::function<void(int)> letGo_;
    // The key held on the board now, once its first press has reached it.
    int held_ = 0;
    // The last release from the keyboard: a press of the same key with the
    // same time is the keyboard's repeat, also where Qt has missed it.
    int releasedKey_ = 0;
    quint64 releasedAt_ = 0;
    QTimer releaseCheck_;
    bool comingFirst_ = false;
};
