// What the keys that read the game say, and the results of the commands that
// change no square: the score and the turn, the last move, a row or a column
// in short, where one colour's stones stand, a switch turned over, a save and
// a load. Columns and rows count from 1, as in the spoken texts.
#pragma once

#include "basis/point.h"
#include "core/game_types.h"
#include "core/position_text.h"

#include <QString>

#include <cstdint>

// "Gelb 2, Rot 2. Gelb ist am Zug.", or the result once the game is over.
QString ScoreText();

// "Zuletzt: Rot auf Spalte 5, Zeile 4", or "Noch kein Zug".
QString LastMoveText();

// "Zeile 4: 3 leer, Gelb, Rot, 3 leer": the row's squares from the left,
// equal neighbours counted together.
QString RowText(std::int32_t row);

// "Spalte 5: 3 leer, Rot, Gelb, 3 leer": the column's squares from the top.
QString ColumnText(std::int32_t column);

// "Gelb, 2 Steine. Zeile 4: Spalte 4. Zeile 5: Spalte 5.", row by row;
// "Gelb, keine Steine." on a board without them.
QString StonesText(TStone player);

// The reading keys, said for Shift+F10 and the menu key on the board.
QString KeysText();

// "KI an", "Muss drehen aus": a switch's caption and its new state.
QString SwitchText(const QString& caption, bool on);

// "Gespeichert: stand.txt".
QString SavedText(const QString& fileName);

// "Geladen: stand.txt, 8 mal 8 Felder. Gelb ist am Zug.", or why the file was
// refused and that a new game stands instead.
QString LoadedText(LoadResult result, const QString& fileName);

// "Neues Spiel, 8 mal 8 Felder. Gelb ist am Zug."
QString NewGameText();

// A column typed for a jump, "Spalte 5", waiting for its row.
QString TypedColumnText(std::int32_t column);

// A typed number past the board: "Keine Spalte 9", "Keine Zeile 0".
QString NoColumnText(std::int32_t column);
QString NoRowText(std::int32_t row);
