// Tests of our ellipse rasteriser, which needs no Qt, so that its pixels are
// checked on every platform: the outline's shape for boxes of many sizes, the
// empty box, and the recorded picture of every size a stone can take.
#include "geometry/ellipse_raster.h"

#include "ellipse_reference.h"

#include "test_support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using TPixel = std::pair<int, int>;
using TPixelSet = std::set<TPixel>;

// A box of pixels; Right and Bottom are its last column and row.
struct Box {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    // A box of width 0 has its Right one column before Left, so Contains is false for every pixel
    // of it.
    int Right() const { return Left + Width - 1; }
    int Bottom() const { return Top + Height - 1; }
    bool Contains(TPixel p) const {
        return p.first >= Left && p.first <= Right() && p.second >= Top && p.second <= Bottom();
    }
};

std::string PixelText(TPixel p) {
    std::string text = "(";
    text += std::to_string(p.first);
    text += ", ";
    text += std::to_string(p.second);
    text += ")";
    return text;
}

// The set drops a pixel that is listed twice, so a caller can find repeats by comparing its size
// with that of raster.Outline.
TPixelSet OutlinePixels(const TEllipseRaster& raster) {
    TPixelSet pixels;
    for (const TRasterPixel& p : raster.Outline)
        pixels.insert({p.X, p.Y});
    return pixels;
}

// A span holds the columns from Left up to but not including Right, unlike the Right of Box, which
// is its last column.
TPixelSet FillPixels(const TEllipseRaster& raster) {
    TPixelSet pixels;
    for (const TRasterSpan& span : raster.Fill)
        for (int x = span.Left; x < span.Right; ++x)
            pixels.insert({x, span.Y});
    return pixels;
}

// Looks at all eight neighbours, diagonal ones too, and leaves out the pixel itself. The test for
// (0, 0) has to stay, as p is on the outline and would count itself.
int OutlineNeighbours(const TPixelSet& outline, TPixel p) {
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            count += (dx != 0 || dy != 0) && outline.count({p.first + dx, p.second + dy});
    return count;
}

// Pixels reached from `start` through passable pixels, in steps to the 4 or
// the 8 neighbours.
template <typename Passable> TPixelSet Flood(TPixel start, int steps, Passable passable) {
    // The four neighbours that share an edge come first, so that steps = 4 uses only those and
    // steps = 8 adds the diagonal ones. The order within each group does not matter.
    static const TPixel directions[8] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                         {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    // The start is taken without asking passable, so callers must pass one that belongs to the
    // region.
    TPixelSet reached{start};
    std::deque<TPixel> queue{start};
    while (!queue.empty()) {
        // Copies the pixel, as pop_front destroys the element that a reference would name.
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (int d = 0; d < steps; ++d) {
            const TPixel next{x + directions[d].first, y + directions[d].second};
            // A pixel is queued only when it is new to the set. That ends the loop as soon as the
            // passable region is used up, so passable must bound the region.
            if (passable(next) && reached.insert(next).second)
                queue.push_back(next);
        }
    }
    return reached;
}

// The raster as rows of '.', '#' (outline) and 'o' (fill), hashed as the
// recorded pictures are.
std::uint64_t RasterHash(int width, int height) {
    // With its corner at (0, 0) the box's pixel coordinates are also the indexes into the rows
    // below.
    const TEllipseRaster raster = RasterizeEllipse(0, 0, width, height);
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(width), '.'));
    // The checked at() throws for a pixel outside the picture. A negative coordinate becomes a
    // huge index through the cast and is caught the same way.
    for (const TRasterPixel& p : raster.Outline)
        rows.at(static_cast<std::size_t>(p.Y)).at(static_cast<std::size_t>(p.X)) = '#';
    // Written after the outline, so a pixel that is in both becomes 'o' and changes the hash.
    for (const TRasterSpan& span : raster.Fill)
        for (int x = span.Left; x < span.Right; ++x)
            rows.at(static_cast<std::size_t>(span.Y)).at(static_cast<std::size_t>(x)) = 'o';
    // The 64-bit FNV-1a hash: each byte is mixed in by exclusive or, then the sum is multiplied by
    // the prime and wraps in unsigned arithmetic. Any change here makes all the recorded hashes
    // useless.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // The line end is hashed too, so that the shape counts: 2 x 1 gives "##\n" and 1 x 2 gives
    // "#\n#\n", where the bare pixels would be alike.
    for (const std::string& row : rows)
        for (const char c : row + "\n") {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ULL;
        }
    return hash;
}

} // namespace

class EllipseRasterTest : public QObject {
    Q_OBJECT

private slots:
    void outlineIsClosedThinAndSymmetric_data();
    void outlineIsClosedThinAndSymmetric();
    void emptyBoxIsEmpty();
    void matchesItsRecordedPicture_data();
    void matchesItsRecordedPicture();
};

void EllipseRasterTest::outlineIsClosedThinAndSymmetric_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Even and odd sides, lines one pixel wide, and very flat and very tall boxes. Those with a
    // side below 3 skip the last check of the test.
    const std::vector<TPixel> sizes = {{1, 1},   {2, 2},   {3, 3},   {3, 5},    {4, 3},
                                       {1, 9},   {9, 1},   {2, 7},   {7, 2},    {24, 24},
                                       {25, 25}, {50, 50}, {51, 51}, {33, 33},  {26, 40},
                                       {101, 7}, {7, 101}, {134, 1}, {401, 401}};
    for (const auto& [width, height] : sizes)
        QTest::addRow("%d x %d", width, height) << width << height;
}

void EllipseRasterTest::outlineIsClosedThinAndSymmetric() {
    QFETCH(int, width);
    QFETCH(int, height);
    // The box lies off the origin, with a negative left edge, so that a mistake in the offset or
    // in rounding below zero shows.
    const Box box{-3, 7, width, height};
    // The rasteriser takes the right and bottom edges as exclusive, hence the + 1: a 3 x 5 box has
    // its last pixel at (-1, 11) and is asked for as (-3, 7, 0, 12).
    const TEllipseRaster raster =
        RasterizeEllipse(box.Left, box.Top, box.Right() + 1, box.Bottom() + 1);
    const TPixelSet outline = OutlinePixels(raster);
    const TPixelSet fill = FillPixels(raster);
    QCOMPARE(outline.size(), raster.Outline.size());

    std::set<int> fillRows;
    for (const TRasterSpan& span : raster.Fill) {
        QVERIFY(span.Left < span.Right);
        QVERIFY2(fillRows.insert(span.Y).second, "two fill spans on one row");
    }

    // Each bound starts at the opposite edge of the box, so that only outline pixels can move it
    // to where it belongs.
    int left = box.Right(), right = box.Left, top = box.Bottom(), bottom = box.Top;
    for (const auto& [x, y] : outline) {
        QVERIFY2(box.Contains({x, y}), PixelText({x, y}).c_str());
        // Left + Right - x mirrors a column: in the box 3 wide, with columns -3 to -1, the sum is
        // -4, so -3 and -1 change places and -2 stays.
        QVERIFY2(outline.count({box.Left + box.Right() - x, y}), "not mirrored left to right");
        QVERIFY2(outline.count({x, box.Top + box.Bottom() - y}), "not mirrored top to bottom");
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    QCOMPARE((std::vector<int>{left, top, right, bottom}),
             (std::vector<int>{box.Left, box.Top, box.Right(), box.Bottom()}));

    const auto onOutline = [&](TPixel p) { return outline.count(p) > 0; };
    // Eight directions, because a thin outline also goes on diagonally. One pixel must lead to all
    // the others.
    QVERIFY2(Flood(*outline.begin(), 8, onOutline) == outline, "outline falls apart");

    // Closed: the outside, entered from beyond the box in 4-connected steps,
    // never reaches the fill, and all it leaves out is outline or fill.
    const Box margin{box.Left - 1, box.Top - 1, box.Width + 2, box.Height + 2};
    // The margin of one pixel lets the flood go round the box even where the outline touches its
    // edges, and its corner is never on the outline. Diagonal steps would slip between two outline
    // pixels that meet only at their corners, so four directions are used.
    const TPixelSet outside = Flood({margin.Left, margin.Top}, 4,
                                    [&](TPixel p) { return margin.Contains(p) && !onOutline(p); });
    for (int y = box.Top; y <= box.Bottom(); ++y)
        for (int x = box.Left; x <= box.Right(); ++x) {
            const TPixel p{x, y};
            const bool inside = !outside.count(p) && !outline.count(p);
            QVERIFY2(fill.count(p) == (inside ? 1u : 0u), PixelText(p).c_str());
        }

    // Smaller boxes cannot meet this rule: in 2 x 2 all four pixels are outline and have three
    // neighbours each, and the ends of a line have one.
    if (width >= 3 && height >= 3)
        for (const auto& p : outline)
            QVERIFY2(OutlineNeighbours(outline, p) == 2,
                     ("outline not one pixel thick at " + PixelText(p)).c_str());
}

void EllipseRasterTest::emptyBoxIsEmpty() {
    // The edges are computed from Width and Height directly, so the last box asks for right and
    // bottom edges at 2, left of and above its corner at 5.
    for (const Box& box : {Box{5, 5, 0, 4}, Box{5, 5, 4, 0}, Box{5, 5, -3, -3}}) {
        const TEllipseRaster raster =
            RasterizeEllipse(box.Left, box.Top, box.Left + box.Width, box.Top + box.Height);
        QVERIFY(raster.Outline.empty());
        QVERIFY(raster.Fill.empty());
    }
}

void EllipseRasterTest::matchesItsRecordedPicture_data() {
    QTest::addColumn<bool>("square");
    QTest::newRow("square boxes") << true;
    QTest::newRow("oblong boxes") << false;
}

void EllipseRasterTest::matchesItsRecordedPicture() {
    QFETCH(bool, square);
    const auto& recorded = square ? SquareEllipseHashes : OblongEllipseHashes;
    std::string changed;
    // An oblong box has sides that add up to 403, from 1 x 402 to 402 x 1. As the sum is odd, none
    // of them is square; the middle ones are 201 x 202 and 202 x 201. The table's entry for a
    // width is at side - 1.
    for (int side = 1; side <= 402; ++side) {
        const int width = side;
        const int height = square ? side : 403 - side;
        // Sizes that differ are collected instead of ending the test at the first, so that one run
        // names them all.
        if (RasterHash(width, height) == recorded[static_cast<std::size_t>(side - 1)])
            continue;
        if (!changed.empty())
            changed += ", ";
        changed += std::to_string(width);
        changed += " x ";
        changed += std::to_string(height);
    }
    QVERIFY2(changed.empty(), changed.c_str());
}

QTEST_APPLESS_MAIN(EllipseRasterTest)
#include "test_ellipse_raster.moc"
