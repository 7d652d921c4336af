// Square evaluation and the randomized move choice.
#include "core/computer_player.h"

#include "basis/random.h"
#include "basis/rank_sort.h"
#include "core/board.h"
#include "core/rules.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::int64_t OwnFlipWeight = 100;
constexpr std::int64_t OpponentFlipWeight = 15;
constexpr double BorderBonus = 25.0;
constexpr double BestStart = -999999.0;
constexpr double CandidateWindow = 50.0;

std::vector<TScoredSquare> ScoreTable(TStone player, bool mustFlip, double& best) {
    std::vector<TScoredSquare> table(static_cast<std::size_t>(BoardWidth) *
                                     static_cast<std::size_t>(BoardHeight));
    for (std::int32_t x = 0; x < BoardWidth; ++x) {
        for (std::int32_t y = 0; y < BoardHeight; ++y) {
            const TPoint square = MakePoint(x, y);
            double s = EvaluateSquare(square, player);
            if (mustFlip && !IsLegalMove(player, x, y)) {
                s = ExcludedScore;
            }
            best = std::max(best, s);
            const std::int32_t index = CellIndex(square);
            table[static_cast<std::size_t>(index)] = TScoredSquare{index, s};
        }
    }
    return table;
}

// The candidates in column-major order, the order the draw relies on for ties.
std::vector<TScoredSquare> Candidates(const std::vector<TScoredSquare>& table, double best) {
    std::vector<TScoredSquare> candidates;
    for (std::int32_t x = 0; x < BoardWidth; ++x) {
        for (std::int32_t y = 0; y < BoardHeight; ++y) {
            const TScoredSquare& entry =
                table[static_cast<std::size_t>(CellIndex(MakePoint(x, y)))];
            if (entry.Score != ExcludedScore && entry.Score > best - CandidateWindow) {
                candidates.push_back(entry);
            }
        }
    }
    return candidates;
}

} // namespace

double EvaluateSquare(const TPoint& square, TStone player) {
    const TCell& cell = Cells[square.X][square.Y];
    if (cell.Color != NoPlayer) {
        return ExcludedScore;
    }
    const std::int32_t own = FlipScan(square.X, square.Y, player, false);
    const std::int32_t theirs = FlipScan(square.X, square.Y, Opponent(player), false);
    // 64 bits: on a loaded board of millions of squares one move can flip
    // enough stones to overflow 100 times the count in 32 bits.
    double v = static_cast<double>(OwnFlipWeight * own + OpponentFlipWeight * theirs);
    if (square.X == 0 || square.X == BoardWidth - 1) {
        v += BorderBonus;
    }
    if (square.Y == 0 || square.Y == BoardHeight - 1) {
        v += BorderBonus;
    }
    return v - cell.NeighbourCount[player];
}

TPoint ChooseMove(TStone player, bool mustFlip) {
    double best = BestStart;
    const std::vector<TScoredSquare> table = ScoreTable(player, mustFlip, best);
    std::vector<TScoredSquare> candidates = Candidates(table, best);
    if (candidates.empty()) {
        // With the rule on and no flipping move, every empty square may be taken.
        return mustFlip ? ChooseMove(player, false) : NoMove;
    }
    const auto n = static_cast<std::int32_t>(candidates.size());
    RankSort(false, n, candidates);
    return IndexToPoint(candidates[static_cast<std::size_t>(RandomBelow(n))].Index);
}
