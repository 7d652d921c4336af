// Stable sort of scored squares by score.
#pragma once

#include "basis/scored_square.h"
#include "basis/work_stop.h"

#include <cstdint>
#include <span>

// Sorts the first min(count, items.size()) entries in place, smallest score
// first when ascending is set, largest first otherwise. Entries of equal score
// keep their input order in both directions; entries past count stay put.
void RankSort(bool ascending, std::int32_t count, std::span<TScoredSquare> items);

// The same sort, given up once `stop` asks it to, counting each comparison
// and each entry copied as a unit of work; false when given up, and the
// entries are then of no use (some may be lost, others doubled).
bool RankSort(bool ascending, std::int32_t count, std::span<TScoredSquare> items, TWorkStop& stop);
