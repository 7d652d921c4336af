// The squares scoring close to the best so far, as the computer player
// collects them while it scores the board square by square. All inline: the
// choice adds every square of the board, and the call must fold into its loop.
#pragma once

#include "basis/scored_square.h"
#include "basis/work_stop.h"
#include "core/computer_player.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The squares scoring less than 50 below the best seen, in the order they
// came. Squares that fell out of reach as the best rose are dropped only when
// the list's storage is full, and the storage then doubles unless that freed
// at least half of it, so that dropping costs a constant per square however
// often the best rises. No table of every square's score is kept: on a board
// of millions of squares, writing and reading one would cost more than the
// scoring itself, as the data outgrows the caches.
class TCandidateList {
public:
    explicit TCandidateList(TWorkStop& stop) : stop_(stop) {}

    // False once the choice is given up while the storage grows.
    bool Add(const TScoredSquare& entry) {
        best_ = std::max(best_, entry.Score);
        if (!InReach(entry)) {
            return true;
        }
        if (list_.size() == list_.capacity()) {
            DropOutOfReach();
            if (list_.size() > list_.capacity() / 2 && !Grow()) {
                return false;
            }
        }
        list_.push_back(entry);
        return true;
    }

    // The squares still in reach; the list is empty afterwards.
    std::vector<TScoredSquare> Take() {
        DropOutOfReach();
        return std::move(list_);
    }

    // How many entries the drops have looked at so far: the list's own work,
    // which stays in proportion to the squares added.
    std::uint64_t Examined() const { return examined_; }

private:
    static constexpr double BestStart = -999999.0;
    static constexpr double Window = 50.0;

    bool InReach(const TScoredSquare& entry) const {
        return entry.Score != ExcludedScore && entry.Score > best_ - Window;
    }
    void DropOutOfReach() {
        examined_ += list_.size();
        std::erase_if(list_, [this](const TScoredSquare& entry) { return !InReach(entry); });
    }

    // Doubles the storage, copying into it in pieces with the stop asked
    // between them: new storage of hundreds of megabytes takes about a
    // second to be written for the first time, most of it page faults.
    bool Grow() {
        std::vector<TScoredSquare> larger;
        larger.reserve(2 * list_.capacity());
        for (auto piece = list_.begin(); piece != list_.end();) {
            const auto end = piece + std::min<std::ptrdiff_t>(GrowPiece, list_.end() - piece);
            larger.insert(larger.end(), piece, end);
            if (stop_.Count(static_cast<std::uint64_t>(end - piece))) {
                return false;
            }
            piece = end;
        }
        list_.swap(larger);
        return true;
    }

    static constexpr std::ptrdiff_t GrowPiece = 4096;
    TWorkStop& stop_;
    double best_ = BestStart;
    std::vector<TScoredSquare> list_;
    std::uint64_t examined_ = 0;
};
