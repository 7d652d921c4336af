// Board storage and the start of a new game.
#include "core/board.h"

#include "core/rules.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

// Holds the one board and game record as globals and sets them up for play. NewGame empties the
// squares and resets the record before it places the centre stones, since a later reset would wipe
// their moves. The cells store only their height, so code that replaces them must also set both
// size globals.
TBoardCells Cells;
std::int32_t BoardWidth = 0;
std::int32_t BoardHeight = 0;
TGesamt Game;

void TBoardCells::Resize(std::int32_t width, std::int32_t height) {
    // TCell{} has Color 0, a player's stone, so each square still needs InitCell to become empty.
    cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), TCell{});
    height_ = height;
}

bool TBoardCells::Resize(std::int32_t width, std::int32_t height, TWorkStop& stop) {
    constexpr std::size_t piece = std::size_t{1} << 16;
    const std::size_t squares = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    cells_.clear();
    // Reserving everything first keeps the piecewise growth from moving cells already written.
    cells_.reserve(squares);
    height_ = height;
    while (cells_.size() < squares) {
        const std::size_t more = std::min(piece, squares - cells_.size());
        cells_.resize(cells_.size() + more);
        if (stop.Count(more)) {
            // The vector may be shorter than width times height here, so it must not be indexed as
            // a full board.
            return false;
        }
    }
    return true;
}

TPoint StepPoint(std::int32_t x, std::int32_t y, int d) {
    const TPoint& step = Directions[static_cast<std::size_t>(d - 1)];
    return MakePoint(x + step.X, y + step.Y);
}

void InitCell(TCell& cell) {
    cell.Color = NoPlayer;
    cell.NeighbourCount = {0, 0, 0};
}

void ResetState() {
    Game.Player = NoPlayer;
    Game.MoveCount = 0;
    Game.Winner = NoPlayer;
    Game.History.clear();
    Game.Hint = MakePoint(-1, -1);
    Game.MustFlip = true;
}

void NewGame() {
    BoardWidth = 8;
    BoardHeight = 8;
    Cells.Resize(BoardWidth, BoardHeight);
    for (std::int32_t x = 0; x < BoardWidth; ++x) {
        for (std::int32_t y = 0; y < BoardHeight; ++y) {
            InitCell(Cells[x][y]);
        }
    }
    ResetState();
    Game.Player = 0;

    // The starting stones go through PlaceStone, so they count as moves.
    const std::int32_t w = BoardWidth / 2;
    const std::int32_t h = BoardHeight / 2;
    PlaceStone(w, h, 0);
    PlaceStone(w - 1, h, 1);
    PlaceStone(w - 1, h - 1, 0);
    PlaceStone(w, h - 1, 1);
}

// Normally the last entry; the bounds keep a MoveCount that disagrees with
// History inside it.
std::optional<TPoint> LastMoveSquare() {
    if (Game.History.empty())
        return std::nullopt;
    const std::ptrdiff_t last = std::ssize(Game.History) - 1;
    const std::ptrdiff_t moves = Game.MoveCount;
    // With 5 entries, a MoveCount of 9 gives index 4, and a MoveCount of 0 gives index 0.
    const std::ptrdiff_t index = std::min(last, std::max(moves - 1, std::ptrdiff_t{0}));
    return Game.History[static_cast<std::size_t>(index)];
}
