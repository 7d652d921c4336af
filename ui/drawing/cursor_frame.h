// The frame that marks the keyboard cursor's square on the board's screen
// picture: where it goes and how it is painted.
#pragma once

#include "basis/point.h"

#include <QRect>

#include <optional>

class QPainter;

// The board pixels of the square's cell from grid line to grid line, or
// nothing when the cell is too small to hold the frame.
std::optional<QRect> CursorCell(TPoint square);

// Two rings inside the cell, clear of the grid lines and of the markers in
// the middle: black stands out on white and yellow, cyan on red and black.
void DrawCursor(QPainter& painter, const QRect& cell);
