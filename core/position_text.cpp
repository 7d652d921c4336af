// Writing and reading the position text: the board built from the squares
// that core/position_squares.cpp finds in the text, within the memory at
// hand, and the text of the game's board.
#include "core/position_text.h"

#include "basis/available_memory.h"
#include "core/board.h"
#include "core/computer_player.h"
#include "core/position_squares.h"
#include "files/system_file.h"
#include "files/text_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

TMemoryBudget& Budget() {
    static TMemoryBudget budget = AvailableMemory;
    return budget;
}

bool FitsBudget(std::uint64_t bytes) {
    const std::optional<std::uint64_t> budget = Budget()();
    return !budget || bytes <= *budget;
}

// The history, the neighbour counters and the player to move, derived from
// the stones on the board. The history's room must be reserved.
void DeriveState(TReadBoard& board, TWorkStop& stop) {
    std::array<std::int32_t, 3> counts{};
    for (std::int32_t x = 0; x < board.width; ++x) {
        for (std::int32_t y = 0; y < board.height; ++y) {
            if (stop.Count()) {
                return;
            }
            const TStone c = board.cells[x][y].Color;
            if (c != NoPlayer) {
                board.history.push_back(MakePoint(x, y));
            }
            ++counts[c];
            for (const TPoint& step : Directions) {
                const std::int32_t nx = x + step.X;
                const std::int32_t ny = y + step.Y;
                if (nx >= 0 && nx < board.width && ny >= 0 && ny < board.height) {
                    ++board.cells[nx][ny].NeighbourCount[c];
                }
            }
        }
    }
    board.player = counts[0] > counts[1] ? 1 : 0;
}

TReadBoard Refused(LoadResult result) {
    TReadBoard board;
    board.result = result;
    return board;
}

// The board of a text. A board too large for the memory at hand is refused
// like one too large to number, before any of it is built. Asking the
// system first matters: where it promises memory it does not have (Linux's
// overcommit, a control group's limit) the allocation succeeds and the
// process is killed later, when the board is first used.
std::optional<TReadBoard> BuildBoard(std::string_view text, TWorkStop& stop) {
    const std::optional<BoardSize> size = MeasureBoard(text, stop);
    if (stop.Ask()) {
        return std::nullopt;
    }
    if (!size) {
        return Refused(LoadResult::NoBoard);
    }
    if (size->width * size->height > std::numeric_limits<std::int32_t>::max() ||
        !FitsBudget(BoardMemoryNeed(size->width, size->height))) {
        return Refused(LoadResult::TooLarge);
    }
    TReadBoard board;
    board.width = static_cast<std::int32_t>(size->width);
    board.height = static_cast<std::int32_t>(size->height);
    try {
        std::int32_t stones = 0;
        board.cells = ReadSquares(text, board.width, board.height, stones, stop);
        // Reserved here, so that deriving the history cannot run out of memory.
        board.history.reserve(static_cast<std::size_t>(stones));
    } catch (const std::bad_alloc&) {
        return Refused(LoadResult::TooLarge);
    }
    DeriveState(board, stop);
    if (stop.Ask()) {
        return std::nullopt;
    }
    board.result = LoadResult::Loaded;
    return board;
}

} // namespace

void SetMemoryBudget(TMemoryBudget budget) {
    Budget() = budget ? std::move(budget) : TMemoryBudget(AvailableMemory);
}

// Per square: the cell, its place in the history, what the computer's move
// takes, and the square's byte of a saved text.
std::uint64_t BoardMemoryNeed(std::int64_t width, std::int64_t height) {
    const std::uint64_t perSquare = sizeof(TCell) + sizeof(TPoint) + MoveChoiceBytesPerSquare() + 1;
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * perSquare;
}

std::string BoardText() {
    std::string text;
    text.reserve(static_cast<std::size_t>(BoardHeight) *
                 (static_cast<std::size_t>(BoardWidth) + 2));
    for (std::int32_t y = 0; y < BoardHeight; ++y) {
        for (std::int32_t x = 0; x < BoardWidth; ++x) {
            text += Symbols[Cells[x][y].Color];
        }
        text += "\r\n";
    }
    return text;
}

TStone SymbolToPlayer(char symbol) {
    if (symbol == Symbols[0]) {
        return 0;
    }
    if (symbol == Symbols[1]) {
        return 1;
    }
    return NoPlayer;
}

std::optional<TReadBoard> ReadBoard(const std::string& fileName, TWorkStop& stop) {
    std::error_code ignored;
    const std::filesystem::path path = FilePath(fileName);
    if (!std::filesystem::exists(path, ignored)) {
        return Refused(LoadResult::NoFile);
    }
    // The text itself must fit before it is read: a file that reports more
    // is refused at once, and the read stops at the budget whatever the
    // reported size was.
    const std::optional<std::uint64_t> budget = Budget()();
    const std::uint64_t limit = budget.value_or(std::numeric_limits<std::uint64_t>::max());
    std::error_code sizeError;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, sizeError);
    if (!sizeError && fileSize > limit) {
        return Refused(LoadResult::TooLarge);
    }
    FileContent content;
    try {
        content = ReadWholeFile(fileName, limit, stop, UnreportedTextLimit);
    } catch (const std::bad_alloc&) {
        return Refused(LoadResult::TooLarge);
    }
    switch (content.outcome) {
    case ReadOutcome::Read:
        return BuildBoard(content.bytes, stop);
    case ReadOutcome::BeyondLimit:
        return Refused(LoadResult::TooLarge);
    case ReadOutcome::Stopped:
        return std::nullopt;
    case ReadOutcome::Unreadable:
        break;
    }
    return Refused(LoadResult::Unreadable);
}

std::optional<TReadBoard> ReadBoardText(std::string_view text, TWorkStop& stop) {
    return BuildBoard(text, stop);
}

// The new game's four starting squares are not on the read board, so the
// history holds only the stones read, each counted as a move.
LoadResult PutReadBoard(TReadBoard board) {
    NewGame();
    if (board.result != LoadResult::Loaded) {
        return board.result;
    }
    Cells = std::move(board.cells);
    BoardWidth = board.width;
    BoardHeight = board.height;
    Game.History = std::move(board.history);
    Game.MoveCount = static_cast<std::int32_t>(Game.History.size());
    Game.Player = board.player;
    return LoadResult::Loaded;
}

LoadResult LoadBoard(const std::string& fileName) {
    TWorkStop never = TWorkStop::Never();
    return PutReadBoard(std::move(*ReadBoard(fileName, never)));
}

LoadResult LoadBoardText(std::string_view text) {
    TWorkStop never = TWorkStop::Never();
    return PutReadBoard(std::move(*ReadBoardText(text, never)));
}
