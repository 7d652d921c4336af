// The rank sort places every entry after all entries that beat it and after
// the equal entries before it: a stable sort gives exactly that order, in
// O(n log n), which matters for the candidate lists of very large boards.
// Any stable sort gives the same order; this one can be given up at once.
#include "basis/rank_sort.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace {

// Up to this many entries, insertion sort beats any buffer; the move choice
// sorts a handful of candidates on every move.
constexpr std::size_t SmallSort = 32;

// Longer lists are sorted by std::stable_sort in runs of this many, each
// within a few milliseconds and with a buffer of a megabyte, then merged.
constexpr std::size_t Run = std::size_t{1} << 16;

// The merges write this many entries between two questions to the stop.
constexpr std::size_t CopyPiece = 4096;

template <class Before> void InsertionSort(std::span<TScoredSquare> items, Before before) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        const TScoredSquare item = items[i];
        std::size_t j = i;
        for (; j > 0 && before(item, items[j - 1]); --j) {
            items[j] = items[j - 1];
        }
        items[j] = item;
    }
}

bool CopyInPieces(const TScoredSquare* from, std::size_t count, TScoredSquare* to,
                  TWorkStop& stop) {
    for (std::size_t done = 0; done < count;) {
        const std::size_t piece = std::min(CopyPiece, count - done);
        std::copy(from + done, from + done + piece, to + done);
        done += piece;
        if (stop.Count(piece)) {
            return false;
        }
    }
    return true;
}

// Merges the sorted runs [lo, mid) and [mid, hi) of `from` into the same
// places of `to`; among equal entries the first run's come first.
template <class Before>
bool Merge(const TScoredSquare* from, TScoredSquare* to, std::size_t lo, std::size_t mid,
           std::size_t hi, Before before, TWorkStop& stop) {
    std::size_t i = lo;
    std::size_t j = mid;
    std::size_t k = lo;
    while (i < mid && j < hi) {
        const std::size_t pieceEnd = std::min(k + CopyPiece, hi);
        const std::size_t pieceStart = k;
        while (k < pieceEnd && i < mid && j < hi) {
            to[k++] = before(from[j], from[i]) ? from[j++] : from[i++];
        }
        if (stop.Count(k - pieceStart)) {
            return false;
        }
    }
    return CopyInPieces(from + i, mid - i, to + k, stop) &&
           CopyInPieces(from + j, hi - j, to + k + (mid - i), stop);
}

struct TBufferFree {
    std::size_t size;
    void operator()(TScoredSquare* buffer) const {
        std::allocator<TScoredSquare>().deallocate(buffer, size);
    }
};

// Sorted runs merged from the bottom up, with every step small enough to
// ask the stop between steps. The buffer is written for the first time by
// the merges themselves: writing hundreds of megabytes for the first time
// takes about a second, most of it the system's page faults, which is why
// std::stable_sort, which fills its buffer in one go, sorts only the runs.
template <class Before>
bool StableSort(std::span<TScoredSquare> items, Before before, TWorkStop& stop) {
    const std::size_t n = items.size();
    if (n <= SmallSort) {
        InsertionSort(items, before);
        return !stop.Count(n);
    }
    for (std::size_t lo = 0; lo < n; lo += Run) {
        const std::span<TScoredSquare> run = items.subspan(lo, std::min(Run, n - lo));
        std::stable_sort(run.begin(), run.end(), before);
        if (stop.Count(run.size())) {
            return false;
        }
    }
    if (n <= Run) {
        return true;
    }
    const std::unique_ptr<TScoredSquare[], TBufferFree> buffer(
        std::allocator<TScoredSquare>().allocate(n), TBufferFree{n});
    TScoredSquare* from = items.data();
    TScoredSquare* to = buffer.get();
    for (std::size_t width = Run; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            if (!Merge(from, to, lo, mid, hi, before, stop)) {
                return false;
            }
        }
        std::swap(from, to);
    }
    return from == items.data() || CopyInPieces(from, n, items.data(), stop);
}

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
    const auto lower = [](const TScoredSquare& a, const TScoredSquare& b) {
        return a.Score < b.Score;
    };
    const auto higher = [](const TScoredSquare& a, const TScoredSquare& b) {
        return a.Score > b.Score;
    };
    const bool sorted = ascending ? StableSort(items.first(n), lower, stop)
                                  : StableSort(items.first(n), higher, stop);
    return sorted && !stop.Ask();
}
