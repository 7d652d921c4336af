// What the board says to a screen reader as the game goes on. The board's
// accessible object gets one child: the square under the keyboard cursor, or
// the news of the last move. Each new text is a new child object that takes
// the accessible focus, because screen readers speak a focus change in full
// but pass over a second focus on the object they already stand on, and
// Qt's name and description change events reach them without their text.
// While another control of the active window has the keys, a new child is
// shown as a notification instead, which a screen reader speaks without
// moving its focus away from that control.
// A screen reader reads a child some time after its focus event, later still
// when keys come fast, so the last few children stay alive after they are
// replaced; their coming and going is announced.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

class TBoardSpeech {
public:
    explicit TBoardSpeech(QWidget* board);
    ~TBoardSpeech();
    TBoardSpeech(const TBoardSpeech&) = delete;
    TBoardSpeech& operator=(const TBoardSpeech&) = delete;

    // Makes text the board's child, standing on cell (board pixels), and
    // gives it the accessible focus while the board has the keyboard focus,
    // or shows it as a notification while another control of the active
    // window has it. An empty text says nothing.
    void Say(const QString& text, const QRect& cell);

    // Where the board's description comes from. It is read when asked for
    // and never announced as a change: Qt sends such a change in a form
    // screen readers refuse, and the news goes through the child anyway.
    void SetDescription(std::function<QString()> describe) { describe_ = std::move(describe); }
    QString Description() const { return describe_ ? describe_() : QString(); }

    // The text the board's child carries now; empty before the first.
    QString Spoken() const;

    QWidget* Board() const { return board_; }
    QAccessibleInterface* Child() const;

private:
    static void Drop(QAccessible::Id id);

    QPointer<QWidget> board_;
    const QObject* key_;
    std::function<QString()> describe_;
    // The newest child last; only it is the board's child, the others are
    // kept for the screen reader that still reads them.
    std::deque<QAccessible::Id> children_;
};
