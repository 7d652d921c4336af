// Finding the lines of a position text and reading its squares.
#include "core/position_squares.h"

#include "core/game_types.h"
#include "core/position_text.h"

#include <algorithm>
#include <cstddef>

namespace {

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

} // namespace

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
