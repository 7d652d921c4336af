// The ellipse rasteriser: a midpoint walk over one quarter of the outline,
// mirrored into the other three.
#include "geometry/ellipse_raster.h"

#include <cstdint>

namespace {

// Coordinates of the walk are doubled and counted from the box's centre, so
// that a box of even size, whose centre falls between pixels, stays in
// integers: column x of the quarter is pixel (a + x) / 2 of the box, where a
// is the box width minus 1.
struct TQuarterPoint {
    int X = 0;
    int Y = 0;
};

class TQuarterWalk {
public:
    TQuarterWalk(int a, int b) : a_(a), b_(b) {}

    // From the middle of the right edge up to the middle of the top edge.
    std::vector<TQuarterPoint> Walk() const;

private:
    // Negative inside the ellipse, positive outside.
    std::int64_t Error(std::int64_t x, std::int64_t y) const {
        const std::int64_t a2 = std::int64_t{a_} * a_;
        const std::int64_t b2 = std::int64_t{b_} * b_;
        return b2 * x * x + a2 * y * y - a2 * b2;
    }

    // Near the right edge the outline is steep: every step goes one row up,
    // and the midpoint between the two candidate columns decides.
    bool IsSteep(const TQuarterPoint& p) const {
        return std::int64_t{b_} * b_ * p.X > std::int64_t{a_} * a_ * p.Y;
    }

    TQuarterPoint Step(TQuarterPoint p) const;

    int a_;
    int b_;
};

TQuarterPoint TQuarterWalk::Step(TQuarterPoint p) const {
    const int xEnd = a_ % 2;
    if (p.Y == b_) {
        p.X -= 2;
    } else if (p.X == xEnd) {
        p.Y += 2;
    } else if (IsSteep(p)) {
        if (Error(p.X - 1, p.Y + 2) > 0)
            p.X -= 2;
        p.Y += 2;
    } else {
        if (Error(p.X - 2, p.Y + 1) < 0)
            p.Y += 2;
        p.X -= 2;
    }
    return p;
}

std::vector<TQuarterPoint> TQuarterWalk::Walk() const {
    TQuarterPoint p{a_, b_ % 2};
    std::vector<TQuarterPoint> points{p};
    while (p.X > a_ % 2 || p.Y < b_) {
        p = Step(p);
        points.push_back(p);
    }
    return points;
}

// Mirrors a quarter column or row into the box; a point on an axis has only
// one image there.
int MirrorCount(int quarterCoordinate) {
    return quarterCoordinate == 0 ? 1 : 2;
}

void AddMirroredOutline(TEllipseRaster& raster, const TQuarterPoint& p, int left, int top, int a,
                        int b) {
    for (int i = 0; i < MirrorCount(p.X); ++i) {
        const int x = left + (i == 0 ? a + p.X : a - p.X) / 2;
        for (int j = 0; j < MirrorCount(p.Y); ++j)
            raster.Outline.push_back({x, top + (j == 0 ? b - p.Y : b + p.Y) / 2});
    }
}

// The fill of a row runs between the innermost outline pixels of that row,
// which the walk reaches last on the row.
void AddMirroredFill(TEllipseRaster& raster, const TQuarterPoint& inner, int left, int top, int a,
                     int b) {
    const int reach = inner.X - 2;
    if (reach < 0)
        return;
    const int spanLeft = left + (a - reach) / 2;
    const int spanRight = left + (a + reach) / 2 + 1;
    for (int j = 0; j < MirrorCount(inner.Y); ++j)
        raster.Fill.push_back(
            {top + (j == 0 ? b - inner.Y : b + inner.Y) / 2, spanLeft, spanRight});
}

} // namespace

TEllipseRaster RasterizeEllipse(int left, int top, int right, int bottom) {
    TEllipseRaster raster;
    if (right <= left || bottom <= top)
        return raster;
    const std::int64_t width = std::int64_t{right} - left;
    const std::int64_t height = std::int64_t{bottom} - top;
    if (width > MaxEllipseSide || height > MaxEllipseSide)
        return raster;

    const int a = static_cast<int>(width) - 1;
    const int b = static_cast<int>(height) - 1;
    const std::vector<TQuarterPoint> quarter = TQuarterWalk(a, b).Walk();
    for (std::size_t i = 0; i < quarter.size(); ++i) {
        AddMirroredOutline(raster, quarter[i], left, top, a, b);
        const bool lastOnRow = i + 1 == quarter.size() || quarter[i + 1].Y != quarter[i].Y;
        if (lastOnRow)
            AddMirroredFill(raster, quarter[i], left, top, a, b);
    }
    return raster;
}
