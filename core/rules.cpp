// Move rules on the one board.
#include "core/rules.h"

#include "core/board.h"

#include <cstdint>

namespace {

// Length of the row of the other player's stones that starts next to (x, y)
// in direction step and is closed by a stone of code c; 0 when the row runs
// into an empty square or off the board instead.
std::int32_t EnclosedRun(std::int32_t x, std::int32_t y, const TPoint& step, TStone c) {
    // n counts the closing stone too, hence n - 1: two stones of the other player and then one of
    // c end at n = 3 and give 2, while c right beside the start gives 0.
    std::int32_t n = 0;
    for (;;) {
        x += step.X;
        y += step.Y;
        ++n;
        // Must come before the read of Cells, as the step may have left the board.
        if (!OnBoard(x, y)) {
            return 0;
        }
        const TStone color = Cells[x][y].Color;
        if (color == NoPlayer) {
            return 0;
        }
        if (color == c) {
            return n - 1;
        }
    }
}

} // namespace

std::int32_t FlipScan(std::int32_t x, std::int32_t y, TStone c, bool flip) {
    std::int32_t count = 0;
    for (const TPoint& step : Directions) {
        // The run is measured to its end before a stone changes, so an unclosed row stays as it
        // was.
        const std::int32_t run = EnclosedRun(x, y, step, c);
        if (flip) {
            for (std::int32_t j = 1; j <= run; ++j) {
                Cells[x + j * step.X][y + j * step.Y].Color = c;
            }
        }
        count += run;
    }
    return count;
}

bool IsLegalMove(TStone p, std::int32_t x, std::int32_t y) {
    const bool ok = Cells[x][y].Color == NoPlayer && Game.Winner == NoPlayer;
    // FlipScan ignores what stands on (x, y), so the square must be known to be empty first.
    if (Game.MustFlip && ok) {
        return FlipScan(x, y, p, false) > 0;
    }
    return ok;
}

void PlaceStone(std::int32_t x, std::int32_t y, TStone c) {
    // The colour goes on first because AddNeighbourCounts reads it back from the square;
    // AddToHistory must raise MoveCount before the test for a full board.
    Cells[x][y].Color = c;
    FlipScan(x, y, c, true);
    Game.Player = Opponent(c);
    AddToHistory(x, y);
    AddNeighbourCounts(x, y);
    Game.Hint = MakePoint(-1, -1);
    // Widened before multiplying: 50000 by 50000 squares would overflow 32 bits.
    if (std::int64_t{BoardWidth} * BoardHeight == Game.MoveCount) {
        // Only a positive balance wins for c, who filled the last square; 32 to 32 gives 0 and
        // goes to the opponent.
        Game.Winner = StoneBalance(c) > 0 ? c : Opponent(c);
    }
}

void AddToHistory(std::int32_t x, std::int32_t y) {
    ++Game.MoveCount;
    Game.History.push_back(MakePoint(x, y));
}

void AddNeighbourCounts(std::int32_t x, std::int32_t y) {
    const TStone c = Cells[x][y].Color;
    for (const TPoint& step : Directions) {
        if (OnBoard(x + step.X, y + step.Y)) {
            ++Cells[x + step.X][y + step.Y].NeighbourCount[c];
        }
    }
}

std::int32_t StoneBalance(TStone c) {
    std::int32_t balance = 0;
    for (std::int32_t x = 0; x < BoardWidth; ++x) {
        for (std::int32_t y = 0; y < BoardHeight; ++y) {
            const TStone color = Cells[x][y].Color;
            if (color == c) {
                ++balance;
            } else if (color != NoPlayer) {
                --balance;
            }
        }
    }
    return balance;
}

std::int32_t StoneCount(TStone c) {
    // Without this the loop would count the empty squares.
    if (c == NoPlayer) {
        return 0;
    }
    std::int32_t count = 0;
    for (std::int32_t x = 0; x < BoardWidth; ++x) {
        for (std::int32_t y = 0; y < BoardHeight; ++y) {
            count += Cells[x][y].Color == c ? 1 : 0;
        }
    }
    return count;
}
