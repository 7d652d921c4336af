// Test helpers that read the whole game: the board as rows of position-text
// symbols, and a snapshot of every square and field for before/after checks.
#pragma once

#include "core/board.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

inline QStringList Picture() {
    QStringList rows;
    for (std::int32_t y = 0; y < BoardHeight; ++y) {
        QString row;
        for (std::int32_t x = 0; x < BoardWidth; ++x) {
            row += QLatin1Char(Symbols[Cells[x][y].Color]);
        }
        rows << row;
    }
    return rows;
}

struct GameSnapshot {
    std::int32_t width;
    std::int32_t height;
    std::vector<TStone> colors;
    std::vector<std::array<std::int32_t, 3>> counts;
    TStone player;
    std::int32_t moveCount;
    TStone winner;
    std::vector<TPoint> history;
    TPoint hint;
    bool mustFlip;

    bool operator==(const GameSnapshot&) const = default;
};

inline GameSnapshot Capture() {
    GameSnapshot s{BoardWidth,     BoardHeight, {},           {},        Game.Player,
                   Game.MoveCount, Game.Winner, Game.History, Game.Hint, Game.MustFlip};
    for (std::int32_t x = 0; x < BoardWidth; ++x) {
        for (std::int32_t y = 0; y < BoardHeight; ++y) {
            s.colors.push_back(Cells[x][y].Color);
            s.counts.push_back(Cells[x][y].NeighbourCount);
        }
    }
    return s;
}
