// The board and status drawings on the canvas.
#include "ui/drawing/board_drawing.h"

#include "core/board.h"

#include <optional>

namespace {

const QString WinnerFontName = QStringLiteral("Georgia");
const QString WinnerText = QStringLiteral("!!!");

std::int32_t CellSize(int pixels, std::int32_t squares) {
    return squares > 0 ? pixels / squares : 0;
}

// With a cell size of 0 all lines lie on pixel 0; one of them paints them all.
std::int32_t GridLineCount(std::int32_t squares, std::int32_t cell) {
    return cell > 0 ? squares + 1 : 1;
}

void DrawStones(TCanvas& canvas, const TBoardGeometry& geometry) {
    // A stone in a cell of size 0 is one pixel wide or high and lies on the
    // first grid line, which is black already: on a board larger than the
    // bitmap the loop would change no pixel.
    if (geometry.CellWidth == 0 || geometry.CellHeight == 0)
        return;
    for (std::int32_t x = 0; x < geometry.Columns; ++x)
        for (std::int32_t y = 0; y < geometry.Rows; ++y)
            DrawStone(canvas, geometry, x, y, Cells[x][y].Color);
}

} // namespace

TBoardGeometry BoardGeometry(std::int32_t columns, std::int32_t rows) {
    return {columns, rows, CellSize(BoardBitmapWidth, columns), CellSize(BoardBitmapHeight, rows)};
}

TPixelBox StoneBox(const TBoardGeometry& geometry, std::int32_t x, std::int32_t y) {
    return {x * geometry.CellWidth, y * geometry.CellHeight, (x + 1) * geometry.CellWidth + 1,
            (y + 1) * geometry.CellHeight + 1};
}

void DrawGrid(TCanvas& canvas, const TBoardGeometry& geometry) {
    for (std::int32_t i = 0; i < GridLineCount(geometry.Rows, geometry.CellHeight); ++i) {
        canvas.MoveTo(0, i * geometry.CellHeight);
        canvas.LineTo(BoardBitmapWidth, i * geometry.CellHeight);
    }
    for (std::int32_t i = 0; i < GridLineCount(geometry.Columns, geometry.CellWidth); ++i) {
        canvas.MoveTo(i * geometry.CellWidth, 0);
        canvas.LineTo(i * geometry.CellWidth, BoardBitmapHeight);
    }
}

void DrawStone(TCanvas& canvas, const TBoardGeometry& geometry, std::int32_t x, std::int32_t y,
               TStone stone) {
    if (stone == NoPlayer)
        return;
    canvas.Brush.Color = PlayerColors[stone];
    const TPixelBox box = StoneBox(geometry, x, y);
    canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
}

void DrawMarker(TCanvas& canvas, const TBoardGeometry& geometry, TPoint square, TMarkerInset inset,
                TColor color) {
    canvas.Brush.Color = color;
    const TPixelBox box = MarkerBox(square, geometry.CellWidth, geometry.CellHeight, inset);
    canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
}

void DrawBoard(QImage& bitmap) {
    if (bitmap.width() != BoardBitmapWidth || bitmap.height() != BoardBitmapHeight ||
        bitmap.format() != QImage::Format_RGB32)
        bitmap = QImage(BoardBitmapWidth, BoardBitmapHeight, QImage::Format_RGB32);
    // A canvas lasts one call, so the font (no text is drawn here) and the
    // brush left behind at the end are not set.
    TCanvas canvas(bitmap);
    canvas.Brush.Color = ColorWhite;
    canvas.FillRect(0, 0, BoardBitmapWidth, BoardBitmapHeight);

    const TBoardGeometry geometry = BoardGeometry(BoardWidth, BoardHeight);
    DrawGrid(canvas, geometry);
    DrawStones(canvas, geometry);
    if (const std::optional<TPoint> lastMove = LastMoveSquare())
        DrawMarker(canvas, geometry, *lastMove, LastMoveInset, ColorWhite);
    if (OnBoard(Game.Hint))
        DrawMarker(canvas, geometry, Game.Hint, HintInset, PlayerColors[Game.Player]);
}

void DrawStatus(QImage& bitmap) {
    TCanvas canvas(bitmap);
    const int width = bitmap.width();
    const int height = bitmap.height();
    canvas.Brush.Color = ColorWhite;
    canvas.FillRect(0, 0, width, height);
    const bool over = Game.Winner != NoPlayer;
    canvas.Brush.Color = PlayerColors[over ? Game.Winner : Game.Player];
    canvas.Ellipse(0, 0, width, height);
    if (!over)
        return;
    canvas.Font.Color = ColorBlack;
    canvas.Font.Name = WinnerFontName;
    // The text's opaque background is the disc's colour, so it merges with it.
    canvas.TextOut((width - canvas.TextWidth(WinnerText)) / 2 + 1,
                   (height - canvas.TextHeight(WinnerText)) / 2, WinnerText);
}
