// Tests of the marker corners: the drawing's table, the halves that go to
// the even neighbour, and agreement with the x87 80-bit extended format.
//
// Where long double is that format, every corner is compared with it
// directly. Everywhere else (a plain double, ARM's quad) the corners are
// compared with digests of the 80-bit results; the x87 machines check those
// digests against long double on every run, so they cannot go stale.
#include "geometry/marker_geometry.h"

#include "basis/uint128.h"

#include "test_support.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#if LDBL_MANT_DIG == 64
#define WENDESCHEIBE_X87 1
#endif

char* toString(const TPixelBox& box) {
    std::string text = "(";
    for (const int edge : {box.Left, box.Top, box.Right, box.Bottom}) {
        text += text.size() > 1 ? ", " : "";
        text += std::to_string(edge);
    }
    text += ")";
    return TestText(text);
}

namespace {

// The digests of the 80-bit results over the two tables below.
constexpr std::uint64_t EveryBoardSizeDigest = 16001127977421466800u;
constexpr std::uint64_t WideTableDigest = 10006742678541454954u;

using EdgeFunction = std::function<std::int64_t(std::int32_t, std::int32_t, TMarkerInset)>;

// FNV-1a over the 64-bit values, byte by byte from the lowest.
struct Digest {
    std::uint64_t value = 0xCBF29CE484222325u;

    void Add(std::int64_t number) {
        const auto bits = static_cast<std::uint64_t>(number);
        for (int shift = 0; shift < 64; shift += 8) {
            value = (value ^ ((bits >> shift) & 0xFF)) * 0x100000001B3u;
        }
    }
};

// Calls visit(index, cell) for every square of every square board from 1
// to 450 a side, on the cells the window gives it: 401 div n pixels.
template <class Visit> void ForEveryBoardSize(Visit visit) {
    for (std::int32_t n = 1; n <= 450; ++n) {
        for (std::int32_t index = 0; index < n; ++index) {
            visit(index, 401 / n);
        }
    }
}

// Calls visit(index, cell) for every cell size from 0 to 401 with the ends
// of the 32-bit range, the powers of two beside them, and random indices.
template <class Visit> void ForTheWideTable(Visit visit) {
    std::vector<std::int32_t> indices = {0, 1, -1, std::numeric_limits<std::int32_t>::max(),
                                         std::numeric_limits<std::int32_t>::min()};
    for (int bit = 1; bit < 31; ++bit) {
        indices.push_back((std::int32_t{1} << bit) - 1);
        indices.push_back(std::int32_t{1} << bit);
        indices.push_back(-(std::int32_t{1} << bit));
    }
    std::mt19937 random(401);
    for (int i = 0; i < 300; ++i) {
        indices.push_back(static_cast<std::int32_t>(random()));
    }
    for (std::int32_t cell = 0; cell <= 401; ++cell) {
        for (const std::int32_t index : indices) {
            visit(index, cell);
        }
    }
}

// The four corners of both markers on one (index, cell) pair, in a fixed
// order, from the given edge functions.
void AddCorners(Digest& digest, const EdgeFunction& nearEdge, const EdgeFunction& farEdge,
                std::int32_t index, std::int32_t cell) {
    for (const TMarkerInset inset : {LastMoveInset, HintInset}) {
        digest.Add(nearEdge(index, cell, inset));
        digest.Add(farEdge(index, cell, inset));
    }
}

template <class ForEach> std::uint64_t DigestOf(ForEach forEach) {
    Digest digest;
    forEach([&](std::int32_t index, std::int32_t cell) {
        AddCorners(digest, NearMarkerEdge, FarMarkerEdge, index, cell);
    });
    return digest.value;
}

#ifdef WENDESCHEIBE_X87
long double InsetValue(TMarkerInset inset) {
    return std::ldexp(static_cast<long double>(inset.Significand), inset.Exponent);
}

// The expressions as the drawing rule writes them, in long double.
std::int64_t X87NearEdge(std::int32_t index, std::int32_t cell, TMarkerInset inset) {
    return std::llrint((static_cast<long double>(index) + InsetValue(inset)) * cell + 1);
}

std::int64_t X87FarEdge(std::int32_t index, std::int32_t cell, TMarkerInset inset) {
    return std::llrint((static_cast<long double>(index) + 1 - InsetValue(inset)) * cell);
}

std::string Pair(std::int32_t index, std::int32_t cell) {
    return "index " + std::to_string(index) + ", cell " + std::to_string(cell);
}

// Compares every corner with long double and returns the first difference,
// or an empty text; the digest of the long double results comes with it.
template <class ForEach> std::string FirstDifference(ForEach forEach, std::uint64_t& x87Digest) {
    std::string difference;
    Digest digest;
    forEach([&](std::int32_t index, std::int32_t cell) {
        AddCorners(digest, X87NearEdge, X87FarEdge, index, cell);
        for (const TMarkerInset inset : {LastMoveInset, HintInset}) {
            if (difference.empty() &&
                (NearMarkerEdge(index, cell, inset) != X87NearEdge(index, cell, inset) ||
                 FarMarkerEdge(index, cell, inset) != X87FarEdge(index, cell, inset))) {
                difference = Pair(index, cell);
            }
        }
    });
    x87Digest = digest.value;
    return difference;
}
#endif

} // namespace

class MarkerGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void edges_data();
    void edges();
    void doubleArithmeticWouldMoveAFarCorner();
    void everySquareOfTheStandardBoard();
    void insetsAreTheNearest64BitValues();
    void everyBoardSizeAsInX87();
    void wideTableAsInX87();
    void everyBoardSizeMatchesTheX87Digest();
    void wideTableMatchesTheX87Digest();
};

void MarkerGeometryTest::edges_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<std::int64_t>("nearEdge");
    QTest::addColumn<std::int64_t>("farEdge");

    // On 50-pixel cells the last-move marker's edges are exact halves, which
    // go to the even neighbour; rounding halves upwards would give 19 and 33.
    QTest::newRow("18.5 and 32.5") << 0 << 50 << false << std::int64_t{18} << std::int64_t{32};
    QTest::newRow("68.5 and 82.5") << 1 << 50 << false << std::int64_t{68} << std::int64_t{82};
    // Double arithmetic gives 233 for this far edge.
    QTest::newRow("218.5 and 232.5") << 4 << 50 << false << std::int64_t{218} << std::int64_t{232};
    // Exact decimal arithmetic would give 108 and 118.
    QTest::newRow("hint, 16 x 16, column 4")
        << 4 << 25 << true << std::int64_t{109} << std::int64_t{117};
    // Double arithmetic gives 123 for the near edge.
    QTest::newRow("last move, cell 350, column 0")
        << 0 << 350 << false << std::int64_t{124} << std::int64_t{227};
    QTest::newRow("cell 0") << 5 << 0 << true << std::int64_t{1} << std::int64_t{0};
    QTest::newRow("cell 1, column 0") << 0 << 1 << false << std::int64_t{1} << std::int64_t{1};
    // A half below zero goes to the even neighbour too: -131.5 gives -132.
    QTest::newRow("negative column")
        << -3 << 50 << false << std::int64_t{-132} << std::int64_t{-117};
    QTest::newRow("largest column, largest cell")
        << std::numeric_limits<std::int32_t>::max() << 401 << true << std::int64_t{861'140'942'568}
        << std::int64_t{861'140'942'728};
}

void MarkerGeometryTest::edges() {
    QFETCH(int, index);
    QFETCH(int, cell);
    QFETCH(bool, hint);
    QFETCH(std::int64_t, nearEdge);
    QFETCH(std::int64_t, farEdge);

    const TMarkerInset inset = hint ? HintInset : LastMoveInset;
    QCOMPARE(NearMarkerEdge(index, cell, inset), nearEdge);
    QCOMPARE(FarMarkerEdge(index, cell, inset), farEdge);
}

// Shows that the table above tells the arithmetic apart: in doubles the far
// corner of the last-move marker in column 4 comes out one pixel further.
void MarkerGeometryTest::doubleArithmeticWouldMoveAFarCorner() {
    volatile double inset = 0.35;
    QCOMPARE(std::llrint((4.0 + 1 - inset) * 50), 233LL);
    QCOMPARE(FarMarkerEdge(4, 50, LastMoveInset), std::int64_t{232});
}

// The drawing's table for 50-pixel cells: last-move marker 18 to 32 and
// hint marker 16 to 35 from the square's corner, on every square.
void MarkerGeometryTest::everySquareOfTheStandardBoard() {
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            QCOMPARE(MarkerBox({x, y}, 50, 50, LastMoveInset),
                     (TPixelBox{50 * x + 18, 50 * y + 18, 50 * x + 32, 50 * y + 32}));
            QCOMPARE(MarkerBox({x, y}, 50, 50, HintInset),
                     (TPixelBox{50 * x + 16, 50 * y + 16, 50 * x + 35, 50 * y + 35}));
        }
    }
    // Columns take the cell width, rows the cell height.
    QCOMPARE(MarkerBox({2, 1}, 33, 50, HintInset), (TPixelBox{77, 66, 89, 85}));
}

// 0.35 × 2^65 and 0.3 × 2^65 lie within half a unit of the significands:
// |20 × significand − 7 × 2^65| < 10 and |10 × significand − 3 × 2^65| < 5.
void MarkerGeometryTest::insetsAreTheNearest64BitValues() {
    QCOMPARE(LastMoveInset.Exponent, -65);
    QCOMPARE(HintInset.Exponent, -65);
    const auto distance = [](TUInt128 a, TUInt128 b) { return a < b ? b - a : a - b; };
    const TUInt128 lastMove = TUInt128{0, LastMoveInset.Significand} * 20;
    const TUInt128 hint = TUInt128{0, HintInset.Significand} * 10;
    const TUInt128 sevenTimes2To65{14, 0};
    const TUInt128 threeTimes2To65{6, 0};
    QVERIFY((distance(lastMove, sevenTimes2To65) < TUInt128{0, 10}));
    QVERIFY((distance(hint, threeTimes2To65) < TUInt128{0, 5}));
#ifdef WENDESCHEIBE_X87
    QCOMPARE(InsetValue(LastMoveInset), 0.35L);
    QCOMPARE(InsetValue(HintInset), 0.3L);
#endif
}

void MarkerGeometryTest::everyBoardSizeAsInX87() {
#ifdef WENDESCHEIBE_X87
    std::uint64_t x87Digest = 0;
    const std::string difference =
        FirstDifference([](auto visit) { ForEveryBoardSize(visit); }, x87Digest);
    QVERIFY2(difference.empty(), difference.c_str());
    QCOMPARE(x87Digest, EveryBoardSizeDigest);
#else
    QSKIP("long double is not the x87 80-bit format here");
#endif
}

void MarkerGeometryTest::wideTableAsInX87() {
#ifdef WENDESCHEIBE_X87
    std::uint64_t x87Digest = 0;
    const std::string difference =
        FirstDifference([](auto visit) { ForTheWideTable(visit); }, x87Digest);
    QVERIFY2(difference.empty(), difference.c_str());
    QCOMPARE(x87Digest, WideTableDigest);
#else
    QSKIP("long double is not the x87 80-bit format here");
#endif
}

void MarkerGeometryTest::everyBoardSizeMatchesTheX87Digest() {
    QCOMPARE(DigestOf([](auto visit) { ForEveryBoardSize(visit); }), EveryBoardSizeDigest);
}

void MarkerGeometryTest::wideTableMatchesTheX87Digest() {
    QCOMPARE(DigestOf([](auto visit) { ForTheWideTable(visit); }), WideTableDigest);
}

QTEST_APPLESS_MAIN(MarkerGeometryTest)
#include "test_marker_geometry.moc"
