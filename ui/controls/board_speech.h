// What the board says to a screen reader as the game goes on. The board's
// accessible object gets one child: the square under the keyboard cursor, or
// the news of the last move. Each new text is a new child object that takes
// the accessible focus, because screen readers speak a focus change in full
// but pass over a second focus on the object they already stand on, and
// Qt's name and description change events reach them without their text.
// While another control of the active window has the keys, a new child is
// given as a notification instead, in the form the platform's screen readers
// hear (TNoticeForm), which they speak without moving their focus away from
// that control.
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

// How the news goes out while another control of the active window has the
// keys. AT-SPI screen readers speak a notification object as it is shown.
// Qt's UI Automation backend passes that on to nobody, but raises a UI
// Automation notification for a value change whose value is a string.
enum class TNoticeForm { ShownNotification, ValueChange };

// The form the platform's screen readers hear.
constexpr TNoticeForm PlatformNoticeForm() {
#ifdef Q_OS_WIN
    return TNoticeForm::ValueChange;
#else
    return TNoticeForm::ShownNotification;
#endif
}

class TBoardSpeech {
public:
    explicit TBoardSpeech(QWidget* board, TNoticeForm noticeForm = PlatformNoticeForm());
    ~TBoardSpeech();
    TBoardSpeech(const TBoardSpeech&) = delete;
    TBoardSpeech& operator=(const TBoardSpeech&) = delete;

    // Makes text the board's child, standing on cell (board pixels), and
    // gives it the accessible focus while the board has the keyboard focus,
    // or gives it as a notification while another control of the active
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
    void Notify(const QString& text);

    QPointer<QWidget> board_;
    TNoticeForm noticeForm_;
    const QObject* key_;
    std::function<QString()> describe_;
    // The newest child last; only it is the board's child, the others are
    // kept for the screen reader that still reads them.
    std::deque<QAccessible::Id> children_;
};
