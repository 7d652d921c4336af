// Square evaluation and the randomized move choice.
#include "core/computer_player.h"

#include "basis/random.h"
#include "basis/rank_sort.h"
#include "core/board.h"
#include "core/candidate_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t OwnFlipWeight = 100;
constexpr std::int64_t OpponentFlipWeight = 15;
constexpr double BorderBonus = 25.0;

struct TFlipCounts {
    std::int32_t own = 0;    // stones the player would flip on the square
    std::int32_t theirs = 0; // the player's stones the other player would flip there
};

// One walk per direction gives both counts: the first stone of a row decides
// which of the two players could close it off. Stone codes are only 0 to 2.
TFlipCounts CountFlips(std::int32_t x, std::int32_t y, TStone player) {
    TFlipCounts counts;
    for (const TPoint& step : Directions) {
        std::int32_t cx = x + step.X;
        std::int32_t cy = y + step.Y;
        if (!OnBoard(cx, cy) || Cells[cx][cy].Color == NoPlayer) {
            continue;
        }
        const TStone row = Cells[cx][cy].Color;
        std::int32_t n = 0;
        do {
            ++n;
            cx += step.X;
            cy += step.Y;
        } while (OnBoard(cx, cy) && Cells[cx][cy].Color == row);
        if (OnBoard(cx, cy) && Cells[cx][cy].Color != NoPlayer) {
            (row == player ? counts.theirs : counts.own) += n;
        }
    }
    return counts;
}

double Score(const TPoint& square, TStone player, const TFlipCounts& flips) {
    // 64 bits: on a loaded board of millions of squares one move can flip
    // enough stones to overflow 100 times the count in 32 bits.
    double v = static_cast<double>(OwnFlipWeight * flips.own + OpponentFlipWeight * flips.theirs);
    if (square.X == 0 || square.X == BoardWidth - 1) {
        v += BorderBonus;
    }
    if (square.Y == 0 || square.Y == BoardHeight - 1) {
        v += BorderBonus;
    }
    return v - Cells[square.X][square.Y].NeighbourCount[player];
}

// What IsLegalMove answers for an empty square whose own flips are counted
// already; asking it would scan the eight rows a third time.
bool LegalWithFlips(const TFlipCounts& flips) {
    return Game.Winner == NoPlayer && (!Game.MustFlip || flips.own > 0);
}

// EvaluateSquare's score; the move choice calls it here so that the compiler
// can fold it into the loop over every square.
inline double SquareScore(const TPoint& square, TStone player, bool mustFlip) {
    if (Cells[square.X][square.Y].Color != NoPlayer) {
        return ExcludedScore;
    }
    const TFlipCounts flips = CountFlips(square.X, square.Y, player);
    if (mustFlip && !LegalWithFlips(flips)) {
        return ExcludedScore;
    }
    return Score(square, player, flips);
}

// The squares scoring close to the best, in column-major order, the order the
// draw relies on for ties; nothing once the choice was given up.
std::vector<TScoredSquare> Candidates(TStone player, bool mustFlip, TWorkStop& stop) {
    TCandidateList candidates(stop);
    for (std::int32_t x = 0; x < BoardWidth; ++x) {
        for (std::int32_t y = 0; y < BoardHeight; ++y) {
            const TPoint square = MakePoint(x, y);
            if (stop.Count() || !candidates.Add(TScoredSquare{
                                    CellIndex(square), SquareScore(square, player, mustFlip)})) {
                return {};
            }
        }
    }
    return candidates.Take();
}

} // namespace

double EvaluateSquare(const TPoint& square, TStone player, bool mustFlip) {
    return SquareScore(square, player, mustFlip);
}

// At most three entries per square at once: while the candidates are
// listed, a list that doubles its storage as it grows (the old and the new
// storage together, three entries per candidate at most); while they are
// sorted, the list's storage of up to two entries per candidate and the
// stable sort's buffer of one.
std::uint64_t MoveChoiceBytesPerSquare() {
    return 3 * sizeof(TScoredSquare);
}

TPoint ChooseMove(TStone player, bool mustFlip) {
    TWorkStop never = TWorkStop::Never();
    return ChooseMove(player, mustFlip, never);
}

TPoint ChooseMove(TStone player, bool mustFlip, const std::atomic<bool>& cancelled) {
    TWorkStop stop(cancelled);
    return ChooseMove(player, mustFlip, stop);
}

TPoint ChooseMove(TStone player, bool mustFlip, TWorkStop& stop) {
    std::vector<TScoredSquare> candidates = Candidates(player, mustFlip, stop);
    if (stop.Ask()) {
        return NoMove;
    }
    if (candidates.empty()) {
        // With the rule on and no flipping move, every empty square may be taken.
        return mustFlip ? ChooseMove(player, false, stop) : NoMove;
    }
    const auto n = static_cast<std::int32_t>(candidates.size());
    if (!RankSort(false, n, candidates, stop)) {
        return NoMove;
    }
    return IndexToPoint(candidates[static_cast<std::size_t>(RandomBelow(n))].Index);
}
