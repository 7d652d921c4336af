// The German texts of the reading keys and of the commands' results.
#include "ui/window/reading_texts.h"

#include "core/board.h"
#include "core/rules.h"
#include "ui/window/spoken_texts.h"

#include <QStringList>

#include <functional>

namespace {

// NoPlayer must be caught here, since PlayerName says "Rot" for every code but 0 and would read an
// empty square as a red one.
QString StoneWord(TStone code) {
    return code == NoPlayer ? QStringLiteral("leer") : PlayerName(code);
}

// Runs of equal squares along a line, "3 leer, Gelb, Rot, 3 leer".
QString Runs(std::int32_t length, const std::function<TStone(std::int32_t)>& stoneAt) {
    QStringList runs;
    std::int32_t start = 0;
    // Runs one step past the last square, so that the last run is closed by the same code as the
    // others. A length of 0 skips the loop and gives an empty text.
    for (std::int32_t i = 1; i <= length; ++i) {
        // The length is tested first, because at i == length stoneAt would be asked for a square
        // beyond the line. With 8 squares, Gelb at 3 and Rot at 4, runs close at i = 3, 4, 5 and 8
        // with counts of 3, 1, 1 and 3.
        if (i < length && stoneAt(i) == stoneAt(start)) {
            continue;
        }
        const std::int32_t count = i - start;
        const QString word = StoneWord(stoneAt(start));
        runs << (count == 1 ? word : QStringLiteral("%1 %2").arg(count).arg(word));
        start = i;
    }
    return runs.join(QStringLiteral(", "));
}

QString Stones(std::int32_t count) {
    if (count == 0) {
        return QStringLiteral("keine Steine");
    }
    return count == 1 ? QStringLiteral("1 Stein") : QStringLiteral("%1 Steine").arg(count);
}

// Loaded is no refusal and gives an empty text; LoadedText asks only for the other results.
QString LoadRefusal(LoadResult result) {
    switch (result) {
    case LoadResult::NoFile:
        return QStringLiteral("Datei nicht gefunden");
    case LoadResult::Unreadable:
        return QStringLiteral("Datei nicht lesbar");
    case LoadResult::NoBoard:
        return QStringLiteral("kein Spielbrett in der Datei");
    case LoadResult::TooLarge:
        return QStringLiteral("Brett zu groß");
    case LoadResult::Loaded:
        break;
    }
    return {};
}

// Both branches end with a full stop and no space, as ResultText is trimmed, so callers can put
// this last.
QString Turn() {
    if (Game.Winner != NoPlayer) {
        return ResultText();
    }
    return QStringLiteral("%1 ist am Zug.").arg(PlayerName(Game.Player));
}

QString BoardSize() {
    return QStringLiteral("%1 mal %2 Felder").arg(BoardWidth).arg(BoardHeight);
}

} // namespace

QString ScoreText() {
    return QStringLiteral("Gelb %1, Rot %2. ").arg(StoneCount(0)).arg(StoneCount(1)) + Turn();
}

// PlayedLastMove gives only squares on the board, so Cells is read without a further check.
QString LastMoveText() {
    const std::optional<TPoint> square = PlayedLastMove();
    if (!square) {
        return QStringLiteral("Noch kein Zug");
    }
    return QStringLiteral("Zuletzt: %1 auf Spalte %2, Zeile %3")
        .arg(StoneWord(Cells[square->X][square->Y].Color))
        .arg(square->X + 1)
        .arg(square->Y + 1);
}

// The row counts from 0 and must lie on the board, since Cells is read unchecked; only the spoken
// number is one higher, so row 3 is "Zeile 4".
QString RowText(std::int32_t row) {
    return QStringLiteral("Zeile %1: ").arg(row + 1) +
           Runs(BoardWidth, [row](std::int32_t x) { return Cells[x][row].Color; });
}

// Cells takes the column first, so here the second index runs, from the top down.
QString ColumnText(std::int32_t column) {
    return QStringLiteral("Spalte %1: ").arg(column + 1) +
           Runs(BoardHeight, [column](std::int32_t y) { return Cells[column][y].Color; });
}

// Goes line by line, as a person reads the board.
QString StonesText(TStone player) {
    QString rows;
    for (std::int32_t y = 0; y < BoardHeight; ++y) {
        QStringList columns;
        for (std::int32_t x = 0; x < BoardWidth; ++x) {
            if (Cells[x][y].Color == player) {
                columns << QString::number(x + 1);
            }
        }
        // A row without the player's stones is left out. Each row's text brings its own leading
        // space, so the rows can be appended straight after the sentence with the count.
        if (!columns.isEmpty()) {
            rows += QStringLiteral(" Zeile %1: Spalte %2.")
                        .arg(y + 1)
                        .arg(columns.join(QStringLiteral(", ")));
        }
    }
    return QStringLiteral("%1, %2.").arg(PlayerName(player), Stones(StoneCount(player))) + rows;
}

QString KeysText() {
    return QStringLiteral(
        "Tasten auf dem Brett: Pfeiltasten wählen ein Feld, Eingabe oder Leertaste setzt. "
        "P: Punkte und wer am Zug ist. L: letzter Zug. Z: Zeile. S: Spalte. G: gelbe Steine. "
        "R: rote Steine. Ziffern: Spalte, dann Zeile eingeben und dorthin springen.");
}

QString SwitchText(const QString& caption, bool on) {
    return caption + (on ? QStringLiteral(" an") : QStringLiteral(" aus"));
}

QString SavedText(const QString& fileName) {
    return QStringLiteral("Gespeichert: %1").arg(fileName);
}

QString LoadedText(LoadResult result, const QString& fileName) {
    // Size and turn are read from the game as it stands now, so the load, or the new game after a
    // refusal, must be complete before this is called.
    const QString board = BoardSize();
    if (result == LoadResult::Loaded) {
        // All three texts go into one arg call: in a chain, a file name containing "%2" would have
        // that part replaced by the next value.
        return QStringLiteral("Geladen: %1, %2. %3").arg(fileName, board, Turn());
    }
    return QStringLiteral("Nicht geladen: %1. Neues Spiel, %2. %3")
        .arg(LoadRefusal(result), board, Turn());
}

QString NewGameText() {
    return QStringLiteral("Neues Spiel, %1. %2").arg(BoardSize(), Turn());
}

// The number is said as typed, already counted from 1, unlike the column that ColumnText takes.
QString TypedColumnText(std::int32_t column) {
    return QStringLiteral("Spalte %1").arg(column);
}

QString NoColumnText(std::int32_t column) {
    return QStringLiteral("Keine Spalte %1").arg(column);
}

QString NoRowText(std::int32_t row) {
    return QStringLiteral("Keine Zeile %1").arg(row);
}
