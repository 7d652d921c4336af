// The rule book: flipping, legality, putting a stone and the end of the game.
//
// Nothing here checks its arguments: every square must be on the board, and
// PlaceStone trusts its caller to have asked IsLegalMove or the computer.
#pragma once

#include "core/game_types.h"

#include <cstdint>

// The number of stones a stone of code c on (x, y) encloses; with flip set
// they take code c. The square itself is neither read nor written.
std::int32_t FlipScan(std::int32_t x, std::int32_t y, TStone c, bool flip);

bool IsLegalMove(TStone p, std::int32_t x, std::int32_t y);
void PlaceStone(std::int32_t x, std::int32_t y, TStone c);
void AddToHistory(std::int32_t x, std::int32_t y);
void AddNeighbourCounts(std::int32_t x, std::int32_t y);

// c's stones minus the other player's stones.
std::int32_t StoneBalance(TStone c);
std::int32_t StoneCount(TStone c);
