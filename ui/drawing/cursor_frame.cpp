// The cursor frame's cell and rings.
#include "ui/drawing/cursor_frame.h"

#include "core/board.h"
#include "ui/drawing/board_drawing.h"

#include <QPainter>

namespace {

// Places and paints the frame around one board square. CursorCell takes the square's pixels from
// the same geometry as the stones, and DrawCursor shrinks that rectangle twice to fill a black and
// a cyan ring. The second inset builds on the first, so the rings touch without overlapping.
constexpr int RingThickness = 2;
constexpr int OuterRingInset = 2;
constexpr int InnerRingInset = OuterRingInset + RingThickness;
// Both rings on both sides, the gap to the grid line and a pixel of the
// square's own colour in the middle.
constexpr int SmallestFramedCell = 2 * (InnerRingInset + RingThickness) + 1;

void FillRing(QPainter& painter, const QRect& outer, int thickness, const QColor& colour) {
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), thickness), colour);
    // bottom() is the last row inside the rectangle, hence the + 1: with bottom 48 and thickness 2
    // the strip covers rows 47 and 48.
    painter.fillRect(QRect(outer.left(), outer.bottom() - thickness + 1, outer.width(), thickness),
                     colour);
    painter.fillRect(QRect(outer.left(), outer.top(), thickness, outer.height()), colour);
    painter.fillRect(QRect(outer.right() - thickness + 1, outer.top(), thickness, outer.height()),
                     colour);
}

} // namespace

std::optional<QRect> CursorCell(TPoint square) {
    const TBoardGeometry geometry = BoardGeometry(BoardWidth, BoardHeight);
    // The limit is 2 * (4 + 2) + 1 = 13; the cell size 0 of an oversized board fails it too.
    if (geometry.CellWidth < SmallestFramedCell || geometry.CellHeight < SmallestFramedCell) {
        return std::nullopt;
    }
    const TPixelBox box = StoneBox(geometry, square.X, square.Y);
    return QRect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
}

void DrawCursor(QPainter& painter, const QRect& cell) {
    const QRect outer =
        cell.adjusted(OuterRingInset, OuterRingInset, -OuterRingInset, -OuterRingInset);
    const QRect inner =
        cell.adjusted(InnerRingInset, InnerRingInset, -InnerRingInset, -InnerRingInset);
    FillRing(painter, outer, RingThickness, Qt::black);
    FillRing(painter, inner, RingThickness, Qt::cyan);
}
