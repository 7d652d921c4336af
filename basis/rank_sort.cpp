// The rank sort places every entry after all entries that beat it and after
// the equal entries before it; a stable merge sort gives exactly that order
// in O(n log n), which matters for the candidate lists of very large boards.
#include "basis/rank_sort.h"

#include <algorithm>

void RankSort(bool ascending, std::int32_t count, std::span<TScoredSquare> items) {
    if (items.empty() || count <= 0) {
        return;
    }
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(count), items.size());
    const auto first = items.begin();
    if (ascending) {
        std::stable_sort(first, first + n, [](const TScoredSquare& a, const TScoredSquare& b) {
            return a.Score < b.Score;
        });
    } else {
        std::stable_sort(first, first + n, [](const TScoredSquare& a, const TScoredSquare& b) {
            return a.Score > b.Score;
        });
    }
}
