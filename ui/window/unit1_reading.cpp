// The keys that read the game on the board, a jump to a typed square, and
// the spoken results of the commands that change no square: the switches,
// "Zieh" after the end. None of it changes a menu or the window's picture.
#include "ui/window/unit1.h"

#include "core/board.h"
#include "ui/controls/board_control.h"
#include "ui/controls/speed_button.h"
#include "ui/window/input_queue.h"
#include "ui/window/reading_texts.h"
#include "ui/window/spoken_texts.h"

#include <QAction>
#include <QTimer>

namespace {

// How many digits a number up to that size takes: a column or row is typed
// with exactly as many, so that the jump needs no key to end it.
int Digits(std::int32_t size) {
    return static_cast<int>(QString::number(size).size());
}

} // namespace

void TForm1::createReadingKeys() {
    connect(imageGo, &TBoardControl::readKey, this, &TForm1::ReadGame);
    // After the entry's own handler, so that "Muss drehen" is said once its
    // explanation is closed.
    for (QAction* entry : {KI2, Mussdrehen1}) {
        connect(entry, &QAction::triggered, this, [this, entry] { SpeakSwitch(entry); });
    }
    connect(KI1, &QAction::triggered, this, &TForm1::SpeakGameOver);
    connect(speedKI, &QToolButton::clicked, this, &TForm1::SpeakGameOver);
    connect(Neu1, &QAction::triggered, this, &TForm1::SpeakNewGame);
    connect(speedNeu, &QToolButton::clicked, this, &TForm1::SpeakNewGame);
}

void TForm1::ReadGame(TReadKey key, int digit) {
    if (key == TReadKey::Digit) {
        TypeDigit(digit);
        return;
    }
    typedDigits_.clear();
    const std::optional<TPoint> square = ReadingSquare();
    switch (key) {
    case TReadKey::Score:
        SpeakResult(ScoreText());
        break;
    case TReadKey::LastMove:
        SpeakResult(LastMoveText());
        break;
    case TReadKey::Row:
        if (square) {
            SpeakResult(RowText(square->Y));
        }
        break;
    case TReadKey::Column:
        if (square) {
            SpeakResult(ColumnText(square->X));
        }
        break;
    case TReadKey::Yellow:
    case TReadKey::Red:
        SpeakResult(StonesText(key == TReadKey::Yellow ? 0 : 1));
        break;
    case TReadKey::Keys:
        SpeakResult(KeysText());
        break;
    case TReadKey::Digit:
        break;
    }
}

// The column's digits, then the row's; the cursor jumps once both are in.
void TForm1::TypeDigit(int digit) {
    typedDigits_ += QString::number(digit);
    const int columnDigits = Digits(BoardWidth);
    if (typedDigits_.size() == columnDigits) {
        const int column = typedDigits_.toInt();
        if (column < 1 || column > BoardWidth) {
            typedDigits_.clear();
            SpeakResult(NoColumnText(column));
        } else {
            SpeakResult(TypedColumnText(column));
        }
        return;
    }
    if (typedDigits_.size() < columnDigits + Digits(BoardHeight)) {
        return;
    }
    const int column = typedDigits_.left(columnDigits).toInt();
    const int row = typedDigits_.mid(columnDigits).toInt();
    typedDigits_.clear();
    if (row < 1 || row > BoardHeight) {
        SpeakResult(NoRowText(row));
        return;
    }
    cursor_.Shown = true;
    cursor_.Square = MakePoint(column - 1, row - 1);
    RefreshCursor();
    UpdateAccessibleTexts();
    SpeakCursor(false);
}

// The cursor's square, or the one the first arrow would show it on; nothing
// on a board without squares.
std::optional<TPoint> TForm1::ReadingSquare() const {
    if (BoardWidth <= 0 || BoardHeight <= 0) {
        return std::nullopt;
    }
    if (cursor_.Shown) {
        return cursor_.Square;
    }
    TBoardCursor shown;
    StepCursor(shown, TCursorStep::Up);
    return shown.Square;
}

void TForm1::SpeakSwitch(QAction* entry) {
    SpeakResult(SwitchText(entry->text(), entry->isChecked()));
}

// "Zieh" with the game over does nothing else; a press that waits behind a
// running command is left to what that command leaves.
void TForm1::SpeakGameOver() {
    if (gameWasOver_ && Game.Winner != NoPlayer && !commandRunning_) {
        SpeakResult(ResultText());
    }
}

// Said only when the new game has begun: a "Neu" that waits for a running
// command is said once it has run, right after it in the held input.
void TForm1::SpeakNewGame() {
    if (commandRunning_) {
        input_->Enqueue([this] { SpeakNewGame(); });
        return;
    }
    SpeakResult(NewGameText());
}

// A result comes while the menu that asked for it is closing; where the
// keys are not back on the board yet, it is said once they are.
void TForm1::SpeakResult(const QString& text) {
    if (imageGo->hasFocus() || !isActiveWindow()) {
        Speak(text, std::nullopt);
        return;
    }
    QTimer::singleShot(0, this, [this, text] { Speak(text, std::nullopt); });
}
