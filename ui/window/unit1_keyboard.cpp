// Play without a mouse, and a game a screen reader can follow: the keyboard
// cursor on the board and the accessible texts of the window's displays.
#include "ui/window/unit1.h"

#include "core/board.h"

#include "ui/controls/board_control.h"
#include "ui/controls/board_speech.h"
#include "ui/controls/image_control.h"
#include "ui/drawing/cursor_frame.h"
#include "ui/window/spoken_texts.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

// A held arrow moves the cursor at the keyboard's repeat rate, faster than
// anyone can listen; the square it stops on is said when the key is let go,
// or this long after the last repeat where the release does not come.
constexpr int HeldArrowQuiet = 150;

// Each name change is an event the screen reader works through before it
// gets to the board's next square; an arrow changes none of these names.
void SetAccessibleName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

std::optional<TCursorStep> CursorStep(TBoardKey key) {
    switch (key) {
    case TBoardKey::Left:
        return TCursorStep::Left;
    case TBoardKey::Right:
        return TCursorStep::Right;
    case TBoardKey::Up:
        return TCursorStep::Up;
    case TBoardKey::Down:
        return TCursorStep::Down;
    case TBoardKey::Play:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// The menu bar takes the keys only in its keyboard mode, which Qt enters on
// a lone Alt alone: a menu opened without it leaves the keys and the screen
// reader's focus on the board, and Right then opens the next menu silently.
// With the keys on the menu bar, Right and Left walk its menus, and each
// menu that closes gives the focus back to the bar, not to the board.
// Escape on the bar, with no menu open, gives the keys back to the control
// that had them before F10, as Escape after Alt does; so does an entry
// chosen.
class TMenuBarReturn : public QObject {
public:
    explicit TMenuBarReturn(QMenuBar* menuBar) : QObject(menuBar), menuBar_(menuBar) {
        menuBar->installEventFilter(this);
        for (QAction* title : menuBar->actions()) {
            if (title->menu() != nullptr) {
                title->menu()->installEventFilter(this);
            }
        }
    }
    void Open(QMenu* first) {
        from_ = QApplication::focusWidget();
        menuBar_->setFocus(Qt::MenuBarFocusReason);
        menuBar_->setActiveAction(first->menuAction());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An entry chosen gives the keys back before its command runs, as
        // after Alt, so that a message it shows returns them to the board.
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            if (from_ != nullptr && Chooses(menu, event)) {
                QWidget* back = from_;
                from_ = nullptr;
                back->setFocus(Qt::MenuBarFocusReason);
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || from_ == nullptr ||
            QApplication::activePopupWidget() != nullptr) {
            return false;
        }
        // The bar handles Escape first: it leaves the keyboard mode that
        // closing its menu by Escape put it in, so that Alt works as before.
        QTimer::singleShot(0, this, [this] { GiveKeysBack(); });
        return false;
    }

    void GiveKeysBack() {
        if (from_ != nullptr && QApplication::focusWidget() != from_ &&
            QApplication::activePopupWidget() == nullptr) {
            if (menuBar_->activeAction() != nullptr) {
                menuBar_->setActiveAction(nullptr);
            }
            from_->setFocus(Qt::MenuBarFocusReason);
        }
        from_ = nullptr;
    }

private:
    static bool Chooses(const QMenu* menu, const QEvent* event) {
        const QAction* entry = menu->activeAction();
        if (entry == nullptr || entry->menu() != nullptr || !entry->isEnabled()) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            return true;
        }
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    }

    QMenuBar* menuBar_;
    QPointer<QWidget> from_;
};

// F10 opens the menu bar, as a held Alt does; the entries keep their
// captions without shortcuts.
void TForm1::createKeys() {
    speech_->SetDescription([this] {
        return BoardDescription(cursor_.Shown ? std::optional<TPoint>(cursor_.Square)
                                              : std::nullopt);
    });
    heldArrowSpeech_ = new QTimer(this);
    heldArrowSpeech_->setObjectName(QStringLiteral("heldArrowSpeech"));
    heldArrowSpeech_->setSingleShot(true);
    heldArrowSpeech_->setInterval(HeldArrowQuiet);
    connect(heldArrowSpeech_, &QTimer::timeout, this, [this] {
        if (cursor_.Shown) {
            SpeakCursor(heldAtEdge_);
        }
    });
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuBarReturn_ = new TMenuBarReturn(MainMenu1);
    connect(menuKey, &QShortcut::activated, this, &TForm1::OpenMenuBar);
}

void TForm1::OpenMenuBar() {
    menuBarReturn_->Open(Gomoku1);
}

// Keys pressed during a pause wait in the queue like clicks and are handled
// once the move is done. A held Return plays only once: the repeats would
// land on the square just taken or, after a refusal, try it again.
void TForm1::imageGoKeyDown(TBoardKey key, bool autoRepeat) {
    typedDigits_.clear();
    if (const std::optional<TCursorStep> step = CursorStep(key)) {
        MoveCursor(*step, autoRepeat);
    } else if (!autoRepeat && cursor_.Shown) {
        PlayHumanMove(cursor_.Square.X, cursor_.Square.Y);
    }
}

// The held arrow is let go: the square it stopped on is said at once.
void TForm1::imageGoKeyUp(TBoardKey) {
    if (heldArrowSpeech_->isActive()) {
        heldArrowSpeech_->stop();
        if (cursor_.Shown) {
            SpeakCursor(heldAtEdge_);
        }
    }
}

void TForm1::MoveCursor(TCursorStep step, bool autoRepeat) {
    const TBoardCursor before = cursor_;
    StepCursor(cursor_, step);
    RefreshCursor();
    UpdateAccessibleTexts();
    const bool atEdge = before.Shown && before.Square == cursor_.Square;
    if (autoRepeat) {
        heldAtEdge_ = atEdge;
        heldArrowSpeech_->start();
        return;
    }
    heldArrowSpeech_->stop();
    SpeakCursor(atEdge);
}

void TForm1::SpeakCursor(bool atEdge) {
    Speak(atEdge ? EdgeText(cursor_.Square) : SquareText(cursor_.Square), cursor_.Square);
}

void TForm1::HideCursor() {
    if (cursor_.Shown) {
        cursor_.Shown = false;
        RefreshCursor();
        UpdateAccessibleTexts();
    }
}

// The frame follows the cursor and the board's cell size; on cells too small
// for it the cursor still plays, undrawn.
void TForm1::RefreshCursor() {
    KeepCursorOnBoard(cursor_);
    imageGo->SetCursorCell(cursor_.Shown ? CursorCell(cursor_.Square) : std::nullopt);
}

void TForm1::UpdateAccessibleTexts() {
    SetAccessibleName(imageAktiv, DiscText());
    SetAccessibleName(labelZuege, MoveCounterText());
    SetAccessibleName(labelBewertung, StoneCountsText());
    QTimer::singleShot(0, this, [this] { gameWasOver_ = Game.Winner != NoPlayer; });
}

// The news stands on its square, or on the whole board. The news of a
// command that input waited for goes along with what that input says first.
void TForm1::Speak(const QString& text, std::optional<TPoint> square) {
    const std::optional<QRect> cell = square ? CursorCell(*square) : std::nullopt;
    QString news = text;
    if (!carriedNews_.isEmpty()) {
        const QString carried = std::exchange(carriedNews_, QString());
        news = carried +
               (carried.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ")) +
               text;
    }
    if (commandRunning_) {
        commandNews_ = text;
    }
    speech_->Say(news, cell.value_or(imageGo->rect()));
}

QString TForm1::Spoken() const {
    return speech_->Spoken();
}
