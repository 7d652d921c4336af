// The window's commands: moves on the board, the computer's moves, the play
// out, the hint, the rule switch and the messages.
#include "ui/window/unit1.h"

#include "core/board.h"
#include "core/computer_player.h"
#include "core/rules.h"
#include "ui/controls/board_control.h"
#include "ui/controls/image_control.h"
#include "ui/window/about_text.h"
#include "ui/window/message_box.h"
#include "ui/window/spoken_texts.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>

namespace {

constexpr int AnswerPause = 1000;
constexpr int PlayOutPause = 10;

// The square under the pointer. On a scaled screen Qt reports a position
// with a fraction; the whole pixel it lies in is the one the user sees, so it
// is taken by rounding down, never to the nearest: both halves of a grid line
// then belong to the square on its left or above it. The pixel's square
// follows the control's size, not the drawing's cell size, in 64-bit integers,
// so a loaded board of any size maps without overflow or division by zero.
// Anything outside the control gives -1, off the board.
std::int64_t SquareAt(std::int32_t squares, qreal position, int controlSize) {
    const qreal pixel = std::floor(position);
    if (!(pixel >= 0 && pixel < controlSize)) {
        return -1;
    }
    return std::int64_t{squares} * static_cast<std::int64_t>(pixel) / controlSize;
}

} // namespace

void TForm1::imageGoMouseDown(Qt::MouseButton, QPointF position) {
    const std::int64_t column = SquareAt(BoardWidth, position.x(), imageGo->width());
    const std::int64_t row = SquareAt(BoardHeight, position.y(), imageGo->height());
    PlayHumanMove(column, row);
}

// The one path of a human move, for the mouse and the keyboard alike: a
// refused square does nothing at all, not even the pause.
void TForm1::PlayHumanMove(std::int64_t column, std::int64_t row) {
    if (column < 0 || column >= BoardWidth || row < 0 || row >= BoardHeight) {
        return;
    }
    const auto x = static_cast<std::int32_t>(column);
    const auto y = static_cast<std::int32_t>(row);
    if (!IsLegalMove(Game.Player, x, y)) {
        Speak(RefusedText(MakePoint(x, y)), MakePoint(x, y));
        return;
    }
    PutStone(MakePoint(x, y));
    WaitThen(AnswerPause, [this] {
        if (KI2->isChecked()) {
            speedKIClick();
        }
    });
}

void TForm1::speedKIClick() {
    if (Game.Winner != NoPlayer) {
        return;
    }
    ThinkThen([this](TPoint square) {
        if (OnBoard(square)) {
            PutStone(square);
        }
    });
}

// Every single move is told at once, with the stones it turned.
void TForm1::PutStone(TPoint square) {
    const TStone other = Opponent(Game.Player);
    const std::int32_t before = StoneCount(other);
    PlaceStone(square.X, square.Y, Game.Player);
    Anzeige();
    Speak(MoveText(square, before - StoneCount(other)), square);
}

void TForm1::KI1Click() {
    speedKIClick();
}

void TForm1::speedKIMouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        PlayOut();
    }
}

void TForm1::Simulation1Click() {
    PlayOut();
}

// The computer plays both sides to the end; the user's input waits until it
// is over, and only closing the window stops it. The board, the counts and
// the move counter show each move; the disc shows the end only once the play
// out is over. Each move is a step of its own, after the last one's pause.
void TForm1::PlayOut() {
    if (Game.Winner != NoPlayer) {
        // Its moves come too fast to be listened to; the end is what counts.
        Speak(ResultText(), std::nullopt);
        return;
    }
    ThinkThen([this](TPoint square) {
        if (!OnBoard(square)) {
            return;
        }
        PlaceStone(square.X, square.Y, Game.Player);
        Anzeige();
        WaitThen(PlayOutPause, [this] {
            imageGo->repaint();
            ReleaseMoveCounter();
            labelZuege->repaint();
            PlayOut();
        });
    });
}

void TForm1::ipp1Click() {
    ThinkThen([this](TPoint square) {
        Game.Hint = square;
        Anzeige();
        Speak(HintText(), OnBoard(Game.Hint) ? std::optional<TPoint>(Game.Hint) : std::nullopt);
    });
}

void TForm1::Mussdrehen1Click() {
    ShowMessage(QStringLiteral(
        "Ist diese Einstellung aktiviert, so können nur Züge ausgeführt werden, die mindestens "
        "ein Plättchen des Gegners drehen! Nur falls dies nicht möglich ist, darf man auch auf "
        "ein anderes Feld setzen!"));
    CopyMustFlipMark();
}

// The mark is the setting: a new game or a load starts with the rule the
// menu shows, so the user's choice lasts for the whole run.
void TForm1::CopyMustFlipMark() {
    Game.MustFlip = Mussdrehen1->isChecked();
}

void TForm1::Neu1Click() {
    NewGame();
    NoteGameStart();
    CopyMustFlipMark();
    Anzeige();
}

void TForm1::speedNeuClick() {
    Neu1Click();
}

void TForm1::Beenden1Click() {
    close();
}

void TForm1::Hilfe1Click() {
    ShowMessage(QStringLiteral(
        "Das Ziel des Spiels ist es, möglichst viele Plättchen der eigenen Farbe auf dem Feld "
        "zu haben. Die Spieler setzen abwechselnd. Wenn man durch seinen Zug eine Reihe von "
        "gegnerischen Steinen zwischen den eigenen einklemmt, darf man alle Plättchen des "
        "Gegners umdrehen (zur eigenen Farbe machen)! Das Spiel ist beendet, sobald alle Felder "
        "besetzt sind!"));
}

void TForm1::ber1Click() {
    ShowMessage(AboutText(QCoreApplication::applicationDirPath()));
}
