// Turns the game state into pixels: the board with its grid, stones and
// markers, and the status disc that shows whose turn it is or who won.
#pragma once

#include "basis/point.h"
#include "core/game_types.h"
#include "geometry/marker_geometry.h"
#include "ui/drawing/canvas.h"

#include <QImage>

#include <cstdint>

// One extra pixel each way carries the closing grid lines.
inline constexpr int BoardBitmapWidth = BoardPixelWidth + 1;
inline constexpr int BoardBitmapHeight = BoardPixelHeight + 1;

struct TBoardGeometry {
    std::int32_t Columns = 0;
    std::int32_t Rows = 0;
    // 0 when the board has more squares than the bitmap has pixels.
    std::int32_t CellWidth = 0;
    std::int32_t CellHeight = 0;
};

TBoardGeometry BoardGeometry(std::int32_t columns, std::int32_t rows);

// From grid line to grid line inclusive, so that neighbouring stones share
// their outline with the grid.
TPixelBox StoneBox(const TBoardGeometry& geometry, std::int32_t x, std::int32_t y);

void DrawGrid(TCanvas& canvas, const TBoardGeometry& geometry);
void DrawStone(TCanvas& canvas, const TBoardGeometry& geometry, std::int32_t x, std::int32_t y,
               TStone stone);
void DrawMarker(TCanvas& canvas, const TBoardGeometry& geometry, TPoint square, TMarkerInset inset,
                TColor color);

// Makes the bitmap 401 x 401 in QImage::Format_RGB32, whatever it was, and
// paints the board of Cells and Game on it.
void DrawBoard(QImage& bitmap);

// Paints the status disc over the whole bitmap at its current size: the
// colour of the player to move, or the winner's with "!!!" on it.
void DrawStatus(QImage& bitmap);
