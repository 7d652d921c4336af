// Test helpers that read the whole game: the board as rows of position-text
// symbols, and a snapshot of every square and field for before/after checks.
#pragma once

#include "core/board.h"

#include "test_support.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A board picture: one string of "x", "o" and "-" per row, the top row first.
using Rows = std::vector<std::string>;

inline Rows Picture() {
    Rows rows;
    for (std::int32_t y = 0; y < BoardHeight; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < BoardWidth; ++x) {
            row += Symbols[Cells[x][y].Color];
        }
        rows.push_back(row);
    }
    return rows;
}

// The rows first .. first + count - 1 of a picture.
inline Rows RowsOf(const Rows& rows, std::size_t first, std::size_t count) {
    return Rows(rows.begin() + std::ptrdiff_t(first), rows.begin() + std::ptrdiff_t(first + count));
}

// The rows as one text, a line feed between them.
inline std::string Joined(const Rows& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += (i == 0 ? "" : "\n") + rows[i];
    }
    return text;
}

inline std::string PointText(const TPoint& p) {
    std::string text = "(";
    text += std::to_string(p.X);
    text += ", ";
    text += std::to_string(p.Y);
    text += ")";
    return text;
}

inline char* toString(const TPoint& p) {
    return TestText(PointText(p));
}

inline char* toString(const std::vector<TPoint>& points) {
    std::string text = "{";
    for (const TPoint& p : points) {
        text += text.size() > 1 ? ", " : "";
        text += PointText(p);
    }
    text += "}";
    return TestText(text);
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
