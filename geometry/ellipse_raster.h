// Our own integer ellipse rasteriser. Toolkits disagree about which pixels an
// aliased ellipse covers, and the board's look must not depend on the Qt
// version, so the stones and the status disc are rasterised here.
#pragma once

#include <vector>

struct TRasterPixel {
    int X = 0;
    int Y = 0;
};

// Pixels Left .. Right - 1 of row Y.
struct TRasterSpan {
    int Y = 0;
    int Left = 0;
    int Right = 0;
};

// The outline is what the pen paints, the fill what the brush paints; they
// never share a pixel, and the fill has at most one span per row.
struct TEllipseRaster {
    std::vector<TRasterPixel> Outline;
    std::vector<TRasterSpan> Fill;
};

// Larger boxes would overflow the 64-bit error terms.
inline constexpr int MaxEllipseSide = 1 << 15;

// The ellipse inscribed in the box of pixels left .. right - 1 and
// top .. bottom - 1. A box without pixels, or with a side above
// MaxEllipseSide, gives an empty raster.
TEllipseRaster RasterizeEllipse(int left, int top, int right, int bottom);
