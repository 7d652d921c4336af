// The German texts for assistive technology, built from the game state.
#include "ui/window/spoken_texts.h"

#include "core/board.h"
#include "core/rules.h"

namespace {

// The move count when the game was started or loaded.
std::int32_t movesAtStart = 0;

QString SquareName(TPoint square) {
    return QStringLiteral("Spalte %1, Zeile %2").arg(square.X + 1).arg(square.Y + 1);
}

QString StoneName(TStone code) {
    return code == NoPlayer ? QStringLiteral("leer") : PlayerName(code);
}

// The plural is "Steinen" because the word follows "mit" in ResultSentence. A lead of 0 does not
// get here, as a draw has its own sentence.
QString Stones(std::int32_t count) {
    return count == 1 ? QStringLiteral("1 Stein") : QStringLiteral("%1 Steinen").arg(count);
}

// After "dreht" the plural is "Steine", hence a second function beside Stones.
QString TurnedStones(std::int32_t count) {
    return count == 1 ? QStringLiteral("1 Stein") : QStringLiteral("%1 Steine").arg(count);
}

// Like the other sentences joined in GameText, it is either empty or ends with a space, so a
// missing one leaves no gap.
QString LastMoveSentence() {
    const std::optional<TPoint> lastMove = PlayedLastMove();
    if (!lastMove) {
        return {};
    }
    return QStringLiteral("Zuletzt: %1 auf %2. ")
        .arg(StoneName(Cells[lastMove->X][lastMove->Y].Color), SquareName(*lastMove));
}

// A drawn count goes to the player who did not put the last stone.
QString ResultSentence() {
    // Game.Winner must name a player here; TurnSentence and MoveText check that before they ask
    // for the result.
    const std::int32_t winner = StoneCount(Game.Winner);
    const std::int32_t loser = StoneCount(Opponent(Game.Winner));
    if (winner == loser) {
        return QStringLiteral("Spiel beendet: %1 gewinnt bei Gleichstand, %2 zu %3. ")
            .arg(PlayerName(Game.Winner))
            .arg(winner)
            .arg(loser);
    }
    // The two texts fill %1 and %2 at once, and each later arg takes the lowest marker left.
    // Counts of 40 and 24 give "16 Steinen Vorsprung, 40 zu 24".
    return QStringLiteral("Spiel beendet: %1 gewinnt mit %2 Vorsprung, %3 zu %4. ")
        .arg(PlayerName(Game.Winner), Stones(winner - loser))
        .arg(winner)
        .arg(loser);
}

QString TurnSentence() {
    if (Game.Winner != NoPlayer) {
        return ResultSentence();
    }
    return QStringLiteral("%1 ist am Zug. ").arg(PlayerName(Game.Player));
}

QString HintSentence() {
    if (!OnBoard(Game.Hint)) {
        return {};
    }
    return QStringLiteral("Tipp: %1. ").arg(SquareName(Game.Hint));
}

} // namespace

// Must run once the new or loaded game has its move count; until the count rises above this value,
// PlayedLastMove reports nothing.
void NoteGameStart() {
    movesAtStart = Game.MoveCount;
}

std::optional<TPoint> PlayedLastMove() {
    const std::optional<TPoint> square = LastMoveSquare();
    // With a start count of 4, a count of 4 means no move yet and 5 means one. The optional is
    // tested before it is dereferenced for OnBoard.
    if (Game.MoveCount <= movesAtStart || !square || !OnBoard(*square)) {
        return std::nullopt;
    }
    return square;
}

// Every code but 0 gives "Rot", NoPlayer too, so a caller that may hold an empty square goes
// through StoneName.
QString PlayerName(TStone code) {
    return code == 0 ? QStringLiteral("Gelb") : QStringLiteral("Rot");
}

QString SquareText(TPoint square) {
    QString text =
        SquareName(square) + QStringLiteral(": ") + StoneName(Cells[square.X][square.Y].Color);
    // An empty optional equals no square, so nothing is added before the first move.
    if (PlayedLastMove() == square) {
        text += QStringLiteral(", letzter Zug");
    }
    if (Game.Hint == square) {
        text += QStringLiteral(", Tipp");
    }
    return text;
}

QString EdgeText(TPoint square) {
    return QStringLiteral("Rand, ") + SquareText(square);
}

// The colour and the winner are read from the game, so this is called after the stone has been put
// and the result settled.
QString MoveText(TPoint square, std::int32_t flipped) {
    QString text = QStringLiteral("%1 auf %2, dreht %3")
                       .arg(StoneName(Cells[square.X][square.Y].Color), SquareName(square),
                            TurnedStones(flipped));
    if (Game.Winner != NoPlayer) {
        text += QStringLiteral(". ") + ResultText();
    }
    return text;
}

// Takes for granted that the move was refused and only tells why: an empty square is invalid, one
// with a stone is occupied.
QString RefusedText(TPoint square) {
    return Cells[square.X][square.Y].Color == NoPlayer ? QStringLiteral("Ungültig")
                                                       : QStringLiteral("Besetzt");
}

QString HintText() {
    return OnBoard(Game.Hint) ? QStringLiteral("Tipp: %1").arg(SquareName(Game.Hint))
                              : QStringLiteral("Kein Tipp");
}

QString ResultText() {
    return ResultSentence().trimmed();
}

// Each part carries its own closing space, and the trim removes the last one.
QString GameText() {
    return (LastMoveSentence() + TurnSentence() + HintSentence()).trimmed();
}

QString BoardDescription(std::optional<TPoint> cursor) {
    if (!cursor) {
        // The text starts with a space because GameText comes back trimmed.
        return GameText() +
               QStringLiteral(" Pfeiltasten wählen ein Feld, Eingabe oder Leertaste setzt.");
    }
    return SquareText(*cursor) + QStringLiteral(". ") + GameText();
}

QString DiscText() {
    if (Game.Winner != NoPlayer) {
        return QStringLiteral("Sieger: %1").arg(PlayerName(Game.Winner));
    }
    return QStringLiteral("Am Zug: %1").arg(PlayerName(Game.Player));
}

QString MoveCounterText() {
    return QStringLiteral("Züge: %1").arg(Game.MoveCount);
}

// The counts follow the turn, not the colour: with Gelb 5, Rot 3 and Rot to move it says "Am Zug:
// 3, Gegner: 5".
QString StoneCountsText() {
    return QStringLiteral("Am Zug: %1, Gegner: %2")
        .arg(StoneCount(Game.Player))
        .arg(StoneCount(Opponent(Game.Player)));
}
