// The one board and the one game state, and the operations that set a game up.
#pragma once

#include "basis/work_stop.h"
#include "core/game_types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Cells[x][y] is the square in column x and row y. The cells of a column lie
// next to each other, so the column-by-column loops of the game walk memory
// in order.
class TBoardCells {
public:
    void Resize(std::int32_t width, std::int32_t height);
    // The same, in pieces with `stop` asked between them, one unit of work
    // per square: a board of millions of squares takes long to be written
    // for the first time. False when given up.
    bool Resize(std::int32_t width, std::int32_t height, TWorkStop& stop);

    TCell* operator[](std::int32_t x) { return cells_.data() + ColumnStart(x); }
    const TCell* operator[](std::int32_t x) const { return cells_.data() + ColumnStart(x); }

private:
    std::size_t ColumnStart(std::int32_t x) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_);
    }

    std::vector<TCell> cells_;
    std::int32_t height_ = 0;
};

extern TBoardCells Cells;
extern std::int32_t BoardWidth;
extern std::int32_t BoardHeight;
extern TGesamt Game;

// Direction d counts from 1 to 8 as in Directions; the result is not clipped.
TPoint StepPoint(std::int32_t x, std::int32_t y, int d);

inline bool OnBoard(std::int32_t x, std::int32_t y) {
    return x >= 0 && x < BoardWidth && y >= 0 && y < BoardHeight;
}
inline bool OnBoard(const TPoint& p) {
    return OnBoard(p.X, p.Y);
}

inline std::int32_t CellIndex(const TPoint& p) {
    return p.X + p.Y * BoardWidth;
}
inline TPoint IndexToPoint(std::int32_t i) {
    return MakePoint(i % BoardWidth, i / BoardWidth);
}

constexpr TStone Opponent(TStone code) {
    return code == 0 ? TStone{1} : code == 1 ? TStone{0} : NoPlayer;
}

// The square the last move was made on; nothing while History is empty.
std::optional<TPoint> LastMoveSquare();

void NewGame();
void ResetState();
void InitCell(TCell& cell);
