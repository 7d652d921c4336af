// The keyboard cursor on the board: where it stands, whether it is shown, how
// the arrow keys move it, and the frame that marks its square on the screen.
#pragma once

#include "basis/point.h"

#include <QPainter>
#include <QRect>

#include <optional>

struct TBoardCursor {
    bool Shown = false;
    TPoint Square;
};

enum class TCursorStep { Left, Right, Up, Down };

// The first step only shows the cursor, on the last move's square or on
// (0, 0) before any move; every later step moves it one square and stops at
// the board's edges.
void StepCursor(TBoardCursor& cursor, TCursorStep step);

// A loaded board may be smaller than the one the cursor stood on.
void KeepCursorOnBoard(TBoardCursor& cursor);

// The board pixels of the square's cell from grid line to grid line, or
// nothing when the cell is too small to hold the frame.
std::optional<QRect> CursorCell(TPoint square);

// Two rings inside the cell, clear of the grid lines and of the markers in
// the middle: black stands out on white and yellow, cyan on red and black.
void DrawCursor(QPainter& painter, const QRect& cell);
