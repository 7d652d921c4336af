// The computer player: a fixed heuristic score per square and a random pick
// among the squares that score close to the best.
#pragma once

#include "basis/work_stop.h"
#include "core/game_types.h"

#include <atomic>
#include <cstdint>

// The score of a square that may not be chosen.
inline constexpr double ExcludedScore = -1000000.0;

// ChooseMove's answer when no square qualifies; it is never on a board.
inline constexpr TPoint NoMove = {-1000000, -1000000};

// With mustFlip set, a square that IsLegalMove refuses scores ExcludedScore
// too; ChooseMove scores every square this way.
double EvaluateSquare(const TPoint& square, TStone player, bool mustFlip = false);

// The most memory ChooseMove holds at once, per square of the board; loading
// refuses a board whose squares the memory budget cannot hold at this rate.
std::uint64_t MoveChoiceBytesPerSquare();

// Picks uniformly among the squares scoring less than 50 below the best.
// Takes exactly one random number when it returns a square, none otherwise,
// and changes neither the board nor the game state.
TPoint ChooseMove(TStone player, bool mustFlip);

// The same choice, given up once `cancelled` is set, within a few thousand
// units of work whatever the board's shape; a choice given up gives NoMove
// and takes no random number. The board must not change while it runs.
TPoint ChooseMove(TStone player, bool mustFlip, const std::atomic<bool>& cancelled);

// The same, asking `stop` with the work done so far: the squares scored, and
// the candidates copied and compared.
TPoint ChooseMove(TStone player, bool mustFlip, TWorkStop& stop);
