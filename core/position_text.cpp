// Writing and reading the position text.
//
// The reader's rules: a NUL byte ends the text; CR, LF and CR LF each end a
// line; a last line without a line end counts; characters past the length of
// the first line are ignored. Sizes come from the text alone, so the text is
// checked in full before the board is touched.
#include "core/position_text.h"

#include "basis/available_memory.h"
#include "core/board.h"
#include "core/computer_player.h"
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

// Lines are found by a scan that counts every byte it passes as work and
// asks the stop between pieces of this many bytes: a line may be the whole
// board, and a question only between lines would leave a board of one row
// unasked for as long as its row takes.
constexpr std::size_t ScanPiece = std::size_t{64} << 10;

// Where the first line end or NUL byte lies among the bytes, or their count.
std::size_t LineEndIn(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r' || c == '\0') {
            return i;
        }
    }
    return count;
}

// The lines of the text up to its first NUL byte. A line comes only whole;
// once the stop says so there are no more.
class LineReader {
public:
    LineReader(std::string_view text, TWorkStop& stop) : rest_(text), stop_(stop) {}

    std::optional<std::string_view> Next() {
        std::size_t end = 0;
        while (end < rest_.size()) {
            const std::size_t piece = std::min(ScanPiece, rest_.size() - end);
            const std::size_t found = LineEndIn(rest_.data() + end, piece);
            end += found;
            if (stop_.Count(found + 1)) {
                rest_ = {};
                return std::nullopt;
            }
            if (found < piece) {
                break;
            }
        }
        if (end == rest_.size() || rest_[end] == '\0') {
            const std::string_view line = rest_.substr(0, end);
            rest_ = {};
            return line.empty() ? std::nullopt : std::optional(line);
        }
        const std::string_view line = rest_.substr(0, end);
        const bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
        rest_.remove_prefix(end + (crLf ? 2 : 1));
        return line;
    }

private:
    std::string_view rest_;
    TWorkStop& stop_;
};

struct BoardSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Every line must hold at least the first line's characters; a shorter one
// would leave squares without a character. Each byte scanned counts as work.
std::optional<BoardSize> MeasureBoard(std::string_view text, TWorkStop& stop) {
    LineReader lines(text, stop);
    BoardSize size;
    while (const auto line = lines.Next()) {
        if (size.height == 0) {
            size.width = static_cast<std::int64_t>(line->size());
        } else if (static_cast<std::int64_t>(line->size()) < size.width) {
            return std::nullopt;
        }
        ++size.height;
    }
    if (size.height == 0 || size.width == 0) {
        return std::nullopt;
    }
    return size;
}

// The squares of a measured text, in a board of their own: the game's board
// is replaced only once everything is built.
TBoardCells ReadSquares(std::string_view text, std::int32_t width, std::int32_t height,
                        std::int32_t& stones, TWorkStop& stop) {
    TBoardCells cells;
    if (!cells.Resize(width, height, stop)) {
        return cells;
    }
    LineReader lines(text, stop);
    stones = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::optional<std::string_view> line = lines.Next();
        if (!line) {
            return cells; // given up
        }
        for (std::int32_t x = 0; x < width; ++x) {
            if (stop.Count()) {
                return cells;
            }
            TCell& cell = cells[x][y];
            InitCell(cell);
            cell.Color = SymbolToPlayer((*line)[static_cast<std::size_t>(x)]);
            stones += cell.Color != NoPlayer ? 1 : 0;
        }
    }
    return cells;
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
