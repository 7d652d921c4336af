// The squares of a position text by the reader's rules: a NUL byte ends the
// text; CR, LF and CR LF each end a line; a last line without a line end
// counts; characters past the length of the first line are ignored. Sizes
// come from the text alone, so the text is checked in full before the board
// is touched. Each byte scanned counts as work for the stop.
#pragma once

#include "basis/work_stop.h"
#include "core/board.h"

#include <cstdint>
#include <optional>
#include <string_view>

struct BoardSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The board's size, or nothing where the text holds no board: no line, an
// empty first line, or a line shorter than the first.
std::optional<BoardSize> MeasureBoard(std::string_view text, TWorkStop& stop);

// The squares of a measured text, in a board of their own, and how many of
// them hold a stone; what is built so far once the stop says so.
TBoardCells ReadSquares(std::string_view text, std::int32_t width, std::int32_t height,
                        std::int32_t& stones, TWorkStop& stop);
