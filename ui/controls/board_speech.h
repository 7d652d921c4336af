// What the board says to a screen reader as the game goes on. The board's
// accessible object gets one child: the square under the keyboard cursor, or
// the news of the last move. Each new text is a new child object that takes
// the accessible focus, because screen readers speak a focus change in full
// but pass over a second focus on the object they already stand on, and
// Qt's name and description change events reach them without their text.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <deque>

class TBoardSpeech {
public:
    explicit TBoardSpeech(QWidget* board);
    ~TBoardSpeech();
    TBoardSpeech(const TBoardSpeech&) = delete;
    TBoardSpeech& operator=(const TBoardSpeech&) = delete;

    // Makes text the board's child, standing on cell (board pixels), and
    // gives it the accessible focus while the board has the keyboard focus.
    void Say(const QString& text, const QRect& cell);

    // The text the board's child carries now; empty before the first.
    QString Spoken() const;

    QWidget* Board() const { return board_; }
    QAccessibleInterface* Child() const;

private:
    QPointer<QWidget> board_;
    const QObject* key_;
    // The newest child last. The one before it stays alive a little: the
    // screen reader still asks the focus it leaves for its role.
    std::deque<QAccessible::Id> children_;
};
