// The rank sort places every entry after all entries that beat it and after
// the equal entries before it: a stable sort gives exactly that order, in
// O(n log n), which matters for the candidate lists of very large boards.
#include "basis/rank_sort.h"

#include <algorithm>
#include <cstddef>

namespace {

// Below this, insertion sort beats the buffer that std::stable_sort allocates;
// the move choice sorts a handful of candidates on every move.
constexpr std::size_t SmallSort = 32;

template <class Before> void StableSort(std::span<TScoredSquare> items, Before before) {
    if (items.size() > SmallSort) {
        std::stable_sort(items.begin(), items.end(), before);
        return;
    }
    for (std::size_t i = 1; i < items.size(); ++i) {
        const TScoredSquare item = items[i];
        std::size_t j = i;
        for (; j > 0 && before(item, items[j - 1]); --j) {
            items[j] = items[j - 1];
        }
        items[j] = item;
    }
}

// Thrown from a comparison to leave std::stable_sort at once; its buffer is
// freed on the way out, and the entries, plain values, are all still there.
struct TSortGivenUp {};

} // namespace

void RankSort(bool ascending, std::int32_t count, std::span<TScoredSquare> items) {
    TWorkStop never = TWorkStop::Never();
    RankSort(ascending, count, items, never);
}

bool RankSort(bool ascending, std::int32_t count, std::span<TScoredSquare> items, TWorkStop& stop) {
    if (items.empty() || count <= 0) {
        return !stop.Ask();
    }
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(count), items.size());
    try {
        if (ascending) {
            StableSort(items.first(n), [&stop](const TScoredSquare& a, const TScoredSquare& b) {
                if (stop.Count()) {
                    throw TSortGivenUp{};
                }
                return a.Score < b.Score;
            });
        } else {
            StableSort(items.first(n), [&stop](const TScoredSquare& a, const TScoredSquare& b) {
                if (stop.Count()) {
                    throw TSortGivenUp{};
                }
                return a.Score > b.Score;
            });
        }
    } catch (const TSortGivenUp&) {
        return false;
    }
    return !stop.Ask();
}
