// What a screen reader says about the game: a square and its stone, the last
// move, whose turn it is or who won, and the status line. Columns and rows
// count from 1 here, as people count them, left to right and top to bottom.
#pragma once

#include "basis/point.h"
#include "core/game_types.h"

#include <QString>

#include <cstdint>
#include <optional>

// A new game or a loaded board starts with stones that nobody put in this
// game; the game's own moves are those after it.
void NoteGameStart();

// The square of the last move made since the game started, if any.
std::optional<TPoint> PlayedLastMove();

// "Gelb" for player 0, "Rot" for player 1, as the stones are drawn.
QString PlayerName(TStone code);

// "Spalte 5, Zeile 3: leer", with the markers that stand on the square.
QString SquareText(TPoint square);

// An arrow that meets the board's edge: "Rand, Spalte 5, Zeile 1: leer".
QString EdgeText(TPoint square);

// A stone just put: "Gelb auf Spalte 5, Zeile 3, dreht 1 Stein", and the
// result when it ended the game.
QString MoveText(TPoint square, std::int32_t flipped);

// A square the rules refuse: "Besetzt" or "Ungültig".
QString RefusedText(TPoint square);

// "Tipp: Spalte 3, Zeile 4", or "Kein Tipp" when the computer finds none.
QString HintText();

// "Spiel beendet: Gelb gewinnt mit 3 Steinen Vorsprung, 3 zu 0."
QString ResultText();

// The last move, whose turn it is or the result, and the hint, as sentences.
QString GameText();

// The board's description: the cursor's square when it is shown, then the
// game; before the first arrow key, which keys play.
QString BoardDescription(std::optional<TPoint> cursor);

// "Am Zug: Gelb" while the game runs, "Sieger: Rot" at its end.
QString DiscText();
// "Züge: 4".
QString MoveCounterText();
// "Am Zug: 2, Gegner: 2", in the order the label shows the counts.
QString StoneCountsText();
