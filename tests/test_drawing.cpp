// Pixel tests of the drawing: our ellipse on the canvas beside Qt's, the
// canvas rules, and the board and status drawings. The ellipse rasteriser and
// the marker arithmetic have suites of their own that need no Qt.
#include "core/board.h"
#include "core/position_text.h"
#include "geometry/marker_geometry.h"
#include "ui/controls/image_control.h"
#include "ui/drawing/board_drawing.h"
#include "ui/drawing/canvas.h"

#include <QFontDatabase>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <string>
#include <utility>

// Draws into in-memory images and compares the pixels with a picture painted by Qt, with a second
// drawing, or with a rule worked out for each pixel. Canvas tests call TCanvas directly, while the
// board and status tests first set the shared Game and Cells, which DrawBoard and DrawStatus then
// read. The comparing helpers return an empty text when all is well and otherwise describe the
// first wrong pixel, so that a failure names its place. Slots ending in _data supply the rows for
// the test of the same name. The declaration below lets such rows hold a TPixelBox.
Q_DECLARE_METATYPE(TPixelBox)

namespace {

// The result has alpha 255, as does QImage::pixel() on a Format_RGB32 image, so the two can be
// compared with plain ==.
QRgb Rgb(TColor color) {
    return ToQColor(color).rgb();
}

// A new QImage of a given size has undefined contents, so the fill is what gives each test a known
// background.
QImage FilledImage(int width, int height, TColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ToQColor(color));
    return image;
}

// Every row ends in a line break, the last one too.
std::string RowsToText(const QStringList& rows) {
    std::string text;
    for (const QString& row : rows)
        text += row.toStdString() + "\r\n";
    return text;
}

// The round brackets matter: they select the count-and-character constructor of std::string, where
// braces would make a list of two characters.
std::string FilledBoardText(int columns, int rows, char symbol) {
    std::string text;
    for (int y = 0; y < rows; ++y)
        text += std::string(static_cast<std::size_t>(columns), symbol) + "\r\n";
    return text;
}

QString PixelText(QPoint p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// The first pixel where the images differ, or an empty text.
QString FirstDifference(const QImage& actual, const QImage& expected) {
    // Checking the sizes first keeps the loop below from reading beyond the smaller image.
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel %1 is %2, expected %3")
                    .arg(PixelText({x, y}))
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
    return {};
}

// Checks a drawn rectangle: black outline on the box's edge pixels, the fill
// inside, and the colour around it one pixel beyond the box.
QString RectangleMismatch(const QImage& image, const TPixelBox& box, QRgb fill, QRgb around) {
    // Right and Bottom lie just outside the box, so the loops run up to and including them to
    // cover the surrounding ring. The box {3, 4, 4, 5} is checked over x 2 to 4 and y 3 to 5. The
    // box therefore has to lie at least one pixel inside the image.
    for (int y = box.Top - 1; y <= box.Bottom; ++y)
        for (int x = box.Left - 1; x <= box.Right; ++x) {
            const bool outside = x < box.Left || x >= box.Right || y < box.Top || y >= box.Bottom;
            // This is also true on the prolonged edges outside the box, so the choice below has to
            // ask for outside first. In a box one pixel wide, Left equals Right - 1, every pixel
            // is edge and no fill is expected.
            const bool edge =
                x == box.Left || x == box.Right - 1 || y == box.Top || y == box.Bottom - 1;
            const QRgb expected = outside ? around : edge ? qRgb(0, 0, 0) : fill;
            if (image.pixel(x, y) != expected)
                return QStringLiteral("pixel %1 is %2, expected %3")
                    .arg(PixelText({x, y}))
                    .arg(image.pixel(x, y), 8, 16)
                    .arg(expected, 8, 16);
        }
    return {};
}

// Loads a position and moves the hint off the board, so that no hint marker covers the pixels
// under test. A failed QCOMPARE normally returns from this helper only; the calling test records
// the failure but runs on.
void LoadRows(const QStringList& rows) {
    QCOMPARE(LoadBoardText(RowsToText(rows)), LoadResult::Loaded);
    Game.Hint = {-1, -1};
}

const QStringList EmptyEightByEight(8, QStringLiteral("--------"));

// Starts from a null image, so DrawBoard has to create the bitmap itself. The picture shows Game
// and Cells as they are at the moment of the call.
QImage DrawnBoard() {
    QImage bitmap;
    DrawBoard(bitmap);
    return bitmap;
}

} // namespace

class TestDrawing : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, not just once for each test, so changes to Game or Cells never
    // reach the next row. The _data slots run before it and must not rely on state they set here.
    void init() { NewGame(); }

    void ellipseMatchesQPainterForGameSizes_data();
    void ellipseMatchesQPainterForGameSizes();
    void ellipseIsClippedToTheBitmap();

    void colourConversion();
    void fillRectLeavesOutRightAndBottom();
    void lineLeavesOutItsEndPoint_data();
    void lineLeavesOutItsEndPoint();
    void slantedLineLeavesOutItsEndPoint();
    void rectangleOutlinesAndFillsItsBox_data();
    void rectangleOutlinesAndFillsItsBox();
    void textOutFillsItsCellOpaquely();

    void boardGeometry_data();
    void boardGeometry();
    void boardShowsOnlyTheGrid_data();
    void boardShowsOnlyTheGrid();
    void stonesFillTheirCells_data();
    void stonesFillTheirCells();
    void lastMoveMarkerCorners_data();
    void lastMoveMarkerCorners();
    void lastMoveMarkerFollowsMoveCount_data();
    void lastMoveMarkerFollowsMoveCount();
    void hintMarkerInColourOfPlayerToMove_data();
    void hintMarkerInColourOfPlayerToMove();
    void hintOffBoardDrawsNothing_data();
    void hintOffBoardDrawsNothing();
    void hintMarkerOnSixteenBySixteenBoard();
    void boardBitmapIsAlways401Square_data();
    void boardBitmapIsAlways401Square();

    void statusDisc_data();
    void statusDisc();
    void statusKeepsBitmapSize();
    void winnerMarkSitsInTheMiddle_data();
    void winnerMarkSitsInTheMiddle();

    void transparentImageKeysEveryPixel_data();
    void transparentImageKeysEveryPixel();
};

// --- Ellipse rasteriser ---

void TestDrawing::ellipseMatchesQPainterForGameSizes_data() {
    // A stone on the 8 x 8 board is 51 wide because it covers its 50-pixel cell and the grid line
    // that starts the next one.
    QTest::addColumn<int>("side");
    QTest::newRow("stone, 51 x 51") << 51;
    QTest::newRow("status disc, 25 x 25") << 25;
}

// For these two sizes Qt's own aliased ellipse and ours agree; it is the
// reference that the rasteriser was checked against.
void TestDrawing::ellipseMatchesQPainterForGameSizes() {
    QFETCH(int, side);
    QImage ours = FilledImage(side + 8, side + 8, ColorWhite);
    TCanvas canvas(ours);
    canvas.Brush.Color = PlayerColors[0];
    // The right and bottom arguments are exclusive: with side 25 the ellipse covers x 3 to 27 and
    // y 4 to 28.
    canvas.Ellipse(3, 4, 3 + side, 4 + side);

    QImage qt = FilledImage(side + 8, side + 8, ColorWhite);
    QPainter painter(&qt);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(ToQColor(PlayerColors[0]));
    // Qt's one-pixel pen adds a pixel to the right and bottom of an aliased shape, so the
    // rectangle is one smaller. With side 25, a QRect of 24 x 24 paints 25 x 25 pixels, the same
    // as ours.
    painter.drawEllipse(QRect(3, 4, side - 1, side - 1));
    painter.end();

    const QString difference = FirstDifference(ours, qt);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDrawing::ellipseIsClippedToTheBitmap() {
    QImage clipped = FilledImage(20, 20, ColorWhite);
    // A 51 x 51 ellipse that reaches past all four sides of the 20 x 20 bitmap, so only a part
    // from its inside is drawn.
    TCanvas(clipped).Ellipse(-20, -15, 31, 36);

    QImage whole = FilledImage(100, 100, ColorWhite);
    // The same ellipse moved by (40, 40), where it fits completely: -20 becomes 20 and -15 becomes
    // 25. The part copied from (40, 40) must then equal the clipped picture.
    TCanvas(whole).Ellipse(20, 25, 71, 76);
    const QString difference = FirstDifference(clipped, whole.copy(40, 40, 20, 20));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// --- Canvas ---

void TestDrawing::colourConversion() {
    QCOMPARE(ToQColor(PlayerColors[0]), QColor(255, 204, 0));
    QCOMPARE(ToQColor(PlayerColors[1]), QColor(204, 0, 0));
    // A TColor keeps red in its lowest byte and blue in the third, the reverse of QRgb. The three
    // different bytes would show a swap that equal ones hide.
    QCOMPARE(ToQColor(0x00123456), QColor(0x56, 0x34, 0x12));
}

void TestDrawing::fillRectLeavesOutRightAndBottom() {
    QImage image = FilledImage(10, 10, ColorWhite);
    TCanvas canvas(image);
    canvas.Brush.Color = PlayerColors[1];
    canvas.FillRect(2, 3, 6, 5);
    // An empty rectangle, and below it one that is turned over. Neither may paint anything, and
    // the loop finds out because it expects white there.
    canvas.FillRect(7, 7, 7, 9);
    canvas.FillRect(9, 9, 8, 8);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The filled part is 4 x 2 pixels: x 2 to 5 and y 3 to 4.
            const bool filled = x >= 2 && x < 6 && y >= 3 && y < 5;
            QCOMPARE(image.pixel(x, y), Rgb(filled ? PlayerColors[1] : ColorWhite));
        }
}

// The first point of a path goes to MoveTo and each later one to LineTo. The second column lists
// all the pixels that must turn black.
void TestDrawing::lineLeavesOutItsEndPoint_data() {
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<QList<QPoint>>("black");
    QTest::newRow("rightwards") << QList<QPoint>{{1, 2}, {5, 2}}
                                << QList<QPoint>{{1, 2}, {2, 2}, {3, 2}, {4, 2}};
    QTest::newRow("leftwards") << QList<QPoint>{{5, 2}, {1, 2}}
                               << QList<QPoint>{{5, 2}, {4, 2}, {3, 2}, {2, 2}};
    QTest::newRow("downwards") << QList<QPoint>{{3, 0}, {3, 3}}
                               << QList<QPoint>{{3, 0}, {3, 1}, {3, 2}};
    QTest::newRow("upwards") << QList<QPoint>{{3, 3}, {3, 0}}
                             << QList<QPoint>{{3, 3}, {3, 2}, {3, 1}};
    // Start and end are the same pixel, and as the end is left out nothing is painted.
    QTest::newRow("no length") << QList<QPoint>{{4, 4}, {4, 4}} << QList<QPoint>{};
    // The pen moves to the end point although that pixel stays unpainted. (3, 0) is black here
    // only because the second line starts on it.
    QTest::newRow("from the last end point")
        << QList<QPoint>{{0, 0}, {3, 0}, {3, 2}}
        << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}};
    // Both ends lie outside the bitmap, which is 6 pixels wide, so just x 0 to 5 remain.
    QTest::newRow("across the bitmap")
        << QList<QPoint>{{-3, 1}, {20, 1}}
        << QList<QPoint>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
}

void TestDrawing::lineLeavesOutItsEndPoint() {
    QFETCH(QList<QPoint>, path);
    QFETCH(QList<QPoint>, black);
    QImage image = FilledImage(6, 6, ColorWhite);
    TCanvas canvas(image);
    canvas.MoveTo(path.front().x(), path.front().y());
    for (qsizetype i = 1; i < path.size(); ++i)
        canvas.LineTo(path[i].x(), path[i].y());
    // The test works both ways: a listed pixel that is not black fails, and so does a black pixel
    // that is not listed.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            QVERIFY2((image.pixel(x, y) == qRgb(0, 0, 0)) == black.contains(QPoint(x, y)),
                     qPrintable(PixelText({x, y})));
}

void TestDrawing::slantedLineLeavesOutItsEndPoint() {
    QImage image = FilledImage(8, 8, ColorWhite);
    TCanvas canvas(image);
    canvas.MoveTo(1, 1);
    canvas.LineTo(5, 3);
    QCOMPARE(image.pixel(1, 1), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(5, 3), qRgb(255, 255, 255));
    int blackPixels = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            blackPixels += image.pixel(x, y) == qRgb(0, 0, 0);
    // From (1, 1) to (5, 3) the longer axis spans 5 columns. One pixel for each column without the
    // end point leaves 4; which rows the middle ones take is left open.
    QCOMPARE(blackPixels, 4);
}

void TestDrawing::rectangleOutlinesAndFillsItsBox_data() {
    QTest::addColumn<TPixelBox>("box");
    // Boxes one or two pixels wide or high are all outline. 3 x 3 is the smallest with an inside,
    // a single pixel, and 6 x 4 has an inside of 4 x 2.
    QTest::newRow("1 x 1") << TPixelBox{3, 4, 4, 5};
    QTest::newRow("1 x 4") << TPixelBox{3, 4, 4, 8};
    QTest::newRow("4 x 1") << TPixelBox{3, 4, 7, 5};
    QTest::newRow("2 x 2") << TPixelBox{3, 4, 5, 6};
    QTest::newRow("3 x 3") << TPixelBox{3, 4, 6, 7};
    QTest::newRow("6 x 4") << TPixelBox{2, 3, 8, 7};
    QTest::newRow("no width") << TPixelBox{3, 4, 3, 8};
    QTest::newRow("turned over") << TPixelBox{6, 7, 3, 4};
}

void TestDrawing::rectangleOutlinesAndFillsItsBox() {
    QFETCH(TPixelBox, box);
    QImage image = FilledImage(12, 12, ColorWhite);
    TCanvas canvas(image);
    canvas.Brush.Color = PlayerColors[0];
    canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
    // A box without area must leave the image untouched. It has no edges to check, so it is
    // compared as a whole and never reaches RectangleMismatch.
    if (box.Right <= box.Left || box.Bottom <= box.Top) {
        QCOMPARE(image, FilledImage(12, 12, ColorWhite));
        return;
    }
    const QString mismatch = RectangleMismatch(image, box, Rgb(PlayerColors[0]), Rgb(ColorWhite));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestDrawing::textOutFillsItsCellOpaquely() {
    QImage image = FilledImage(80, 40, ColorWhite);
    TCanvas canvas(image);
    canvas.Font.Name = QStringLiteral("Georgia");
    canvas.Brush.Color = PlayerColors[1];
    const QString text = QStringLiteral("!!!");
    canvas.TextOut(5, 6, text);
    // The cell is measured with the same canvas and font that drew the text, so the test holds
    // whatever font the platform puts in Georgia's place.
    const QRect cell(5, 6, canvas.TextWidth(text), canvas.TextHeight(text));
    QVERIFY(cell.width() > 0 && cell.height() > 0);

    int blackPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Three cases: white outside the cell, and inside it either black text or the brush
            // colour. A blended shade, such as antialiased text would leave, fails.
            const QRgb pixel = image.pixel(x, y);
            if (!cell.contains(x, y))
                QVERIFY2(pixel == Rgb(ColorWhite), qPrintable(PixelText({x, y})));
            else if (pixel == qRgb(0, 0, 0))
                ++blackPixels;
            else
                QVERIFY2(pixel == Rgb(PlayerColors[1]), qPrintable(PixelText({x, y})));
        }
    // Without this, a cell filled with the brush colour but holding no text would pass.
    QVERIFY(blackPixels > 0);
}

// --- Board ---

void TestDrawing::boardGeometry_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");
    // The expected sizes are 401 divided by the number of squares, rounded down: 401 / 12 is 33,
    // 401 / 3 is 133 and 401 / 401 is 1. Above 401 squares the size is 0.
    QTest::newRow("8 x 8") << 8 << 8 << 50 << 50;
    QTest::newRow("12 x 8") << 12 << 8 << 33 << 50;
    QTest::newRow("16 x 16") << 16 << 16 << 25 << 25;
    QTest::newRow("401 x 1") << 401 << 1 << 1 << 401;
    QTest::newRow("500 x 3") << 500 << 3 << 0 << 133;
    QTest::newRow("1000 x 1000") << 1000 << 1000 << 0 << 0;
    // Zero squares must give size 0 and not a division by zero.
    QTest::newRow("no board yet") << 0 << 0 << 0 << 0;
}

void TestDrawing::boardGeometry() {
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    const TBoardGeometry geometry = BoardGeometry(columns, rows);
    QCOMPARE(geometry.CellWidth, cellWidth);
    QCOMPARE(geometry.CellHeight, cellHeight);
}

void TestDrawing::boardShowsOnlyTheGrid_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<char>("symbol");
    QTest::addColumn<QPoint>("hint");
    QTest::newRow("empty 8 x 8") << 8 << 8 << '-' << QPoint(-1, -1);
    QTest::newRow("empty 12 x 8, ends at 396") << 12 << 8 << '-' << QPoint(-1, -1);
    // Cells of one pixel: a grid line on every pixel up to 300.
    QTest::newRow("empty 300 x 300") << 300 << 300 << '-' << QPoint(-1, -1);
    QTest::newRow("300 x 300 full of stones") << 300 << 300 << 'x' << QPoint(-1, -1);
    // One direction has cells of 1 pixel and the other of 401 / 7 = 57, so a mix-up of width and
    // height would show.
    QTest::newRow("empty 300 x 7") << 300 << 7 << '-' << QPoint(-1, -1);
    // Cells of width or height 0: stones and markers have nothing to show.
    QTest::newRow("500 x 3 full of stones") << 500 << 3 << 'x' << QPoint(1, 1);
    // 402 columns are the first count at which the width drops to 0. The hint is on the last
    // square, so its marker is asked for but must not appear.
    QTest::newRow("402 x 1 full of stones") << 402 << 1 << 'o' << QPoint(401, 0);
    QTest::newRow("1000 x 1000 full of stones") << 1000 << 1000 << 'o' << QPoint(999, 999);
}

void TestDrawing::boardShowsOnlyTheGrid() {
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(char, symbol);
    QFETCH(QPoint, hint);
    QCOMPARE(LoadBoardText(FilledBoardText(columns, rows, symbol)), LoadResult::Loaded);
    Game.Hint = {hint.x(), hint.y()};
    const QImage bitmap = DrawnBoard();

    const TBoardGeometry geometry = BoardGeometry(columns, rows);
    // With cells of size 0 all grid lines fall on pixel 0, and the test for 0 also avoids a
    // remainder by zero. Otherwise lines stand at multiples of the cell up to the far edge: for 12
    // cells of 33 at 0, 33 and so on to 396, with 397 to 400 white between the crossing lines.
    const auto onGridLine = [](int pixel, int cell, int squares) {
        return cell == 0 ? pixel == 0 : pixel % cell == 0 && pixel <= squares * cell;
    };
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const bool black = onGridLine(x, geometry.CellWidth, columns) ||
                               onGridLine(y, geometry.CellHeight, rows);
            QVERIFY2(bitmap.pixel(x, y) == Rgb(black ? ColorBlack : ColorWhite),
                     qPrintable(PixelText({x, y})));
        }
}

void TestDrawing::stonesFillTheirCells_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<TColor>("color");
    QTest::newRow("player 0 alone") << 1 << 1 << PlayerColors[0];
    QTest::newRow("player 0 beside player 1") << 3 << 3 << PlayerColors[0];
    QTest::newRow("player 1 beside player 0") << 4 << 3 << PlayerColors[1];
    QTest::newRow("player 1 in the corner") << 7 << 7 << PlayerColors[1];
    QTest::newRow("empty square") << 5 << 1 << ColorWhite;
}

void TestDrawing::stonesFillTheirCells() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(TColor, color);
    // In the text x stands for player 0 and o for player 1. The four stones in the middle touch,
    // which shows whether a stone damages its neighbour.
    LoadRows({"--------", "-x------", "--------", "---xo---", "---ox---", "--------", "--------",
              "-------o"});
    // With an empty history no last-move marker is drawn, which would otherwise hide the centre of
    // a stone.
    Game.History.clear();
    Game.MoveCount = 0;
    const QImage bitmap = DrawnBoard();

    // Cells are 50 pixels on this board. Offsets 0 and 50 are grid lines, and the second one
    // belongs to the next cell as well.
    const int left = 50 * x, top = 50 * y;
    QCOMPARE(bitmap.pixel(left + 25, top + 25), Rgb(color));
    // The stone reaches its cell's edges, where its outline lies on the grid.
    for (const QPoint& p : {QPoint(1, 25), QPoint(49, 25), QPoint(25, 1), QPoint(25, 49)})
        QCOMPARE(bitmap.pixel(left + p.x(), top + p.y()), Rgb(color));
    for (const QPoint& p : {QPoint(0, 25), QPoint(50, 25), QPoint(25, 0), QPoint(25, 50)})
        QCOMPARE(bitmap.pixel(left + p.x(), top + p.y()), Rgb(ColorBlack));
    // The circle does not reach the corners of its cell, so these pixels keep the background.
    for (const QPoint& p : {QPoint(1, 1), QPoint(49, 1), QPoint(1, 49), QPoint(49, 49)})
        QCOMPARE(bitmap.pixel(left + p.x(), top + p.y()), Rgb(ColorWhite));
    if (color == ColorWhite)
        return;
    // Inwards from each edge of the cell, away from the grid line: white,
    // then a black outline pixel, then the stone.
    const QPoint centre(left + 25, top + 25);
    for (const QPoint& step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        // Starts just inside one edge and 15 pixels to the side of the middle, since in the middle
        // the outline merges with the grid line. For the step (1, 0) that is offset (1, 40); the
        // circle there begins near x 5, because 25 squared less 15 squared is 20 squared.
        QPoint p = centre - 24 * step + 15 * QPoint(step.y(), step.x());
        while (bitmap.pixel(p) == Rgb(ColorWhite))
            p += step;
        QCOMPARE(bitmap.pixel(p), Rgb(ColorBlack));
        QCOMPARE(bitmap.pixel(p + step), Rgb(color));
    }
}

void TestDrawing::lastMoveMarkerCorners_data() {
    QTest::addColumn<QPoint>("square");
    QTest::addColumn<TPixelBox>("box");
    // The marker is 14 pixels wide, from offset 18 up to but not including 32 in a 50-pixel cell.
    // For square (4, 1) that gives 4 * 50 + 18 = 218 and 1 * 50 + 18 = 68.
    QTest::newRow("(0, 0)") << QPoint(0, 0) << TPixelBox{18, 18, 32, 32};
    QTest::newRow("(1, 1)") << QPoint(1, 1) << TPixelBox{68, 68, 82, 82};
    QTest::newRow("(4, 4)") << QPoint(4, 4) << TPixelBox{218, 218, 232, 232};
    QTest::newRow("(4, 1)") << QPoint(4, 1) << TPixelBox{218, 68, 232, 82};
    QTest::newRow("(7, 7)") << QPoint(7, 7) << TPixelBox{368, 368, 382, 382};
}

void TestDrawing::lastMoveMarkerCorners() {
    QFETCH(QPoint, square);
    QFETCH(TPixelBox, box);
    LoadRows(EmptyEightByEight);
    // The stone is put straight into Cells, and the history and move count are set to match it.
    // The marker thus lies on player 1's colour, which is what the check expects around it.
    Cells[square.x()][square.y()].Color = 1;
    Game.History = {{square.x(), square.y()}};
    Game.MoveCount = 1;
    const QString mismatch =
        RectangleMismatch(DrawnBoard(), box, Rgb(ColorWhite), Rgb(PlayerColors[1]));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestDrawing::lastMoveMarkerFollowsMoveCount_data() {
    QTest::addColumn<QList<QPoint>>("history");
    QTest::addColumn<int>("moveCount");
    // The index of the stone that must carry the marker, or -1 for none.
    QTest::addColumn<int>("marked");
    const QList<QPoint> moves = {{0, 0}, {2, 5}, {7, 3}};
    QTest::newRow("move count of the history") << moves << 3 << 2;
    // The marked move is the move count less one, held within the history: 9 becomes index 2,
    // while 0 and -5 both become index 0.
    QTest::newRow("move count above the history") << moves << 9 << 2;
    QTest::newRow("move count 2") << moves << 2 << 1;
    QTest::newRow("move count 1") << moves << 1 << 0;
    QTest::newRow("move count 0") << moves << 0 << 0;
    QTest::newRow("negative move count") << moves << -5 << 0;
    QTest::newRow("empty history") << QList<QPoint>{} << 3 << -1;
}

void TestDrawing::lastMoveMarkerFollowsMoveCount() {
    QFETCH(QList<QPoint>, history);
    QFETCH(int, moveCount);
    QFETCH(int, marked);
    LoadRows({"x-------", "--------", "--------", "-------x", "--------", "--x-----", "--------",
              "--------"});
    // The stones stay on the board in every row. Only the history and the move count vary, so any
    // change in the picture comes from them.
    Game.History.clear();
    for (const QPoint& p : history)
        Game.History.push_back({p.x(), p.y()});
    Game.MoveCount = moveCount;
    const QImage bitmap = DrawnBoard();
    const QList<QPoint> stones = {{0, 0}, {2, 5}, {7, 3}};
    for (qsizetype i = 0; i < stones.size(); ++i) {
        // The centre pixel tells the two apart: white where the marker lies, the stone's colour
        // elsewhere. Square (2, 5) has its centre at (125, 275).
        const QPoint centre = stones[i] * 50 + QPoint(25, 25);
        QCOMPARE(bitmap.pixel(centre), Rgb(i == marked ? ColorWhite : PlayerColors[0]));
    }
}

void TestDrawing::hintMarkerInColourOfPlayerToMove_data() {
    QTest::addColumn<int>("player");
    QTest::addColumn<QPoint>("hint");
    QTest::addColumn<TColor>("around");
    // After a new game the last move is player 1's stone on (4, 3).
    QTest::newRow("player 0, over the last-move marker") << 0 << QPoint(4, 3) << PlayerColors[1];
    QTest::newRow("player 1, over the last-move marker") << 1 << QPoint(4, 3) << PlayerColors[1];
    QTest::newRow("player 0, empty square") << 0 << QPoint(2, 2) << ColorWhite;
    QTest::newRow("player 1, corner square") << 1 << QPoint(7, 7) << ColorWhite;
}

void TestDrawing::hintMarkerInColourOfPlayerToMove() {
    QFETCH(int, player);
    QFETCH(QPoint, hint);
    QFETCH(TColor, around);
    Game.Player = static_cast<TStone>(player);
    Game.Hint = {hint.x(), hint.y()};
    // The hint marker is 19 pixels wide, offsets 16 to 34, and so covers the last-move marker at
    // 18 to 31 completely. On (4, 3) the ring around it must therefore show the stone and nothing
    // of the older marker.
    const TPixelBox box{50 * hint.x() + 16, 50 * hint.y() + 16, 50 * hint.x() + 35,
                        50 * hint.y() + 35};
    const QString mismatch =
        RectangleMismatch(DrawnBoard(), box, Rgb(PlayerColors[player]), Rgb(around));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestDrawing::hintOffBoardDrawsNothing_data() {
    QTest::addColumn<QPoint>("hint");
    // None of these squares exists, so the drawing has to reject them before it uses them as
    // indexes. 8 is the first column or row past the end, and the last row has just one coordinate
    // out of range.
    QTest::newRow("nothing found") << QPoint(-1000000, -1000000);
    QTest::newRow("right of the board") << QPoint(8, 0);
    QTest::newRow("below the board") << QPoint(0, 8);
    QTest::newRow("left of the board") << QPoint(-1, 3);
}

void TestDrawing::hintOffBoardDrawsNothing() {
    QFETCH(QPoint, hint);
    // Taken before the hint is set, so grid, stones and last-move marker must all come out
    // unchanged.
    const QImage withoutHint = DrawnBoard();
    Game.Hint = {hint.x(), hint.y()};
    QCOMPARE(DrawnBoard(), withoutHint);
}

void TestDrawing::hintMarkerOnSixteenBySixteenBoard() {
    LoadRows(QStringList(16, QString(16, '-')));
    Game.Player = 0;
    Game.Hint = {4, 4};
    // Cells are 25 pixels here, so square (4, 4) starts at 100. The marker shrinks with the cell
    // to 8 pixels, offsets 9 to 16.
    const QString mismatch = RectangleMismatch(DrawnBoard(), TPixelBox{109, 109, 117, 117},
                                               Rgb(PlayerColors[0]), Rgb(ColorWhite));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestDrawing::boardBitmapIsAlways401Square_data() {
    QTest::addColumn<QImage>("bitmap");
    QTest::newRow("no bitmap yet") << QImage();
    QTest::newRow("smaller") << FilledImage(10, 10, PlayerColors[1]);
    QTest::newRow("larger") << FilledImage(800, 600, PlayerColors[1]);
    // The size already fits, so this row shows that the old contents are painted over completely.
    QTest::newRow("right size, drawn over") << FilledImage(401, 401, PlayerColors[1]);
    QTest::newRow("other format")
        << FilledImage(401, 401, PlayerColors[1]).convertToFormat(QImage::Format_ARGB32);
}

void TestDrawing::boardBitmapIsAlways401Square() {
    QFETCH(QImage, bitmap);
    const QImage expected = DrawnBoard();
    QCOMPARE(expected.size(), QSize(401, 401));
    QCOMPARE(expected.format(), QImage::Format_RGB32);
    // The second call gets the bitmap that the first one left, so drawing again must not add to or
    // shift the picture. QCOMPARE on images also compares the format.
    for (int call = 0; call < 2; ++call) {
        DrawBoard(bitmap);
        QCOMPARE(bitmap, expected);
    }
}

// --- Status disc ---

void TestDrawing::statusDisc_data() {
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("winner");
    QTest::addColumn<TColor>("disc");
    QTest::newRow("player 0 to move") << 0 << 2 << PlayerColors[0];
    QTest::newRow("player 1 to move") << 1 << 2 << PlayerColors[1];
    // Once somebody has won, the disc takes the winner's colour and not that of the player to
    // move. The two differ in the won rows so that a mix-up shows.
    QTest::newRow("player 0 won") << 1 << 0 << PlayerColors[0];
    QTest::newRow("player 1 won") << 0 << 1 << PlayerColors[1];
}

void TestDrawing::statusDisc() {
    QFETCH(int, player);
    QFETCH(int, winner);
    QFETCH(TColor, disc);
    // Only the won rows need a font; the rows of a running game are still tested without one.
    if (winner != NoPlayer && QFontDatabase::families().isEmpty()) {
        QSKIP("the winner's mark is text, and this platform has no fonts (offscreen under Wine)");
    }
    Game.Player = static_cast<TStone>(player);
    Game.Winner = static_cast<TStone>(winner);
    // Grey is none of the expected colours, so any pixel that DrawStatus leaves alone makes a
    // check fail.
    QImage bitmap = FilledImage(25, 25, 0x00808080);
    DrawStatus(bitmap);

    QCOMPARE(bitmap.size(), QSize(25, 25));
    for (const QPoint& p : {QPoint(0, 0), QPoint(24, 0), QPoint(0, 24), QPoint(24, 24)})
        QCOMPARE(bitmap.pixel(p), Rgb(ColorWhite));
    // The disc touches each side of the bitmap at its middle pixel, 12, with its black outline.
    for (const QPoint& p : {QPoint(0, 12), QPoint(24, 12), QPoint(12, 0), QPoint(12, 24)})
        QCOMPARE(bitmap.pixel(p), Rgb(ColorBlack));
    QCOMPARE(bitmap.pixel(12, 2), Rgb(disc));

    // Inside the disc: only its colour while the game runs; "!!!" in black
    // near the centre once somebody has won.
    int blackPixels = 0;
    for (int y = 2; y <= 22; ++y)
        for (int x = 2; x <= 22; ++x) {
            // Stays within 10 pixels of the centre (12, 12), so the black outline is not counted
            // as part of the mark. (2, 12) gives 100 and is checked; (4, 4) gives 128 and is
            // skipped.
            if ((x - 12) * (x - 12) + (y - 12) * (y - 12) > 100)
                continue;
            const bool black = bitmap.pixel(x, y) == Rgb(ColorBlack);
            blackPixels += black;
            QVERIFY2(black || bitmap.pixel(x, y) == Rgb(disc), qPrintable(PixelText({x, y})));
        }
    QCOMPARE(blackPixels > 0, winner != NoPlayer);
}

void TestDrawing::statusKeepsBitmapSize() {
    // The disc stretches to an ellipse that fills the bitmap. With an even height of 20, rows 9
    // and 10 share the middle, so the outline is looked for in either.
    QImage bitmap = FilledImage(30, 20, ColorBlack);
    DrawStatus(bitmap);
    QCOMPARE(bitmap.size(), QSize(30, 20));
    QCOMPARE(bitmap.pixel(0, 0), Rgb(ColorWhite));
    QCOMPARE(bitmap.pixel(0, 9), Rgb(ColorBlack));
    QCOMPARE(bitmap.pixel(29, 10), Rgb(ColorBlack));
    QCOMPARE(bitmap.pixel(15, 10), Rgb(PlayerColors[0]));

    // A null bitmap has no size to draw in, and must stay null rather than be given one.
    QImage none;
    DrawStatus(none);
    QVERIFY(none.isNull());
}

void TestDrawing::winnerMarkSitsInTheMiddle_data() {
    QTest::addColumn<int>("winner");
    QTest::addColumn<QSize>("size");
    QTest::newRow("player 0 won, 25 x 25") << 0 << QSize(25, 25);
    QTest::newRow("player 1 won, 25 x 25") << 1 << QSize(25, 25);
    // Sizes that are not square tell width from height, and the mix of odd and even ones exercises
    // the rounding of the divisions.
    QTest::newRow("player 0 won, 40 x 30") << 0 << QSize(40, 30);
    QTest::newRow("player 1 won, 31 x 44") << 1 << QSize(31, 44);
}

// The expected picture: the disc, then the text's cell in the disc colour
// at ((W - text width) div 2 + 1, (H - text height) div 2) with "!!!" in
// black on it, painted with Qt directly.
void TestDrawing::winnerMarkSitsInTheMiddle() {
    QFETCH(int, winner);
    QFETCH(QSize, size);
    Game.Winner = static_cast<TStone>(winner);
    Game.Player = static_cast<TStone>(1 - winner);
    // Starts black where the expected picture starts white, so a background that was not cleared
    // shows up as a difference.
    QImage drawn = FilledImage(size.width(), size.height(), ColorBlack);
    DrawStatus(drawn);

    QImage expected = FilledImage(size.width(), size.height(), ColorWhite);
    // The disc comes from our own ellipse, which has its own tests; only the text and its cell are
    // painted independently here.
    TCanvas disc(expected);
    disc.Brush.Color = PlayerColors[winner];
    disc.Ellipse(0, 0, size.width(), size.height());
    QFont font(QStringLiteral("Georgia"));
    font.setPointSize(8);
    // Without antialiasing the glyphs are pure black, which the exact comparison and the count of
    // black pixels both need.
    font.setStyleStrategy(QFont::NoAntialias);
    // Measuring for the image applies its resolution to the point size, so the widths match what
    // the painter draws on it.
    const QFontMetrics metrics(font, &expected);
    const QString text = QStringLiteral("!!!");
    // A text 9 wide and 13 high in 25 x 25 would give x = 16 / 2 + 1 = 9 and y = 12 / 2 = 6.
    const QRect cell((size.width() - metrics.horizontalAdvance(text)) / 2 + 1,
                     (size.height() - metrics.height()) / 2, metrics.horizontalAdvance(text),
                     metrics.height());
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.fillRect(cell, ToQColor(PlayerColors[winner]));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText places the baseline, not the top, so the ascent is added to the top of the cell.
    painter.drawText(QPoint(cell.left(), cell.top() + metrics.ascent()), text);
    painter.end();

    const QString difference = FirstDifference(drawn, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The picture has the mark at all: black pixels inside the text's cell.
    int black = 0;
    // QRect's right() and bottom() are the last pixels inside, unlike those of a TPixelBox, hence
    // <= in both loops. Two pictures that both lack the text would be equal, and this count
    // catches that.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            black += drawn.pixel(x, y) == Rgb(ColorBlack);
    QVERIFY(black > 0);
}

// A transparent image control lets the window through exactly where the
// picture has the colour of its bottom-left pixel, up to its last row and
// column and no further; a loop that ran one pixel past a line would read
// and write beyond the picture (seen by the sanitizer build).
void TestDrawing::transparentImageKeysEveryPixel_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("3 x 2") << QSize(3, 2);
    // The only pixel is also the bottom-left one, so the whole picture is transparent.
    QTest::newRow("1 x 1") << QSize(1, 1);
    QTest::newRow("25 x 25") << QSize(25, 25);
}

void TestDrawing::transparentImageKeysEveryPixel() {
    QFETCH(QSize, size);
    const QColor key(10, 200, 30);
    const QColor other(200, 10, 30);
    const QColor window(1, 2, 3);
    QWidget parent;
    // Makes the parent paint its Window colour, which is what must appear through the transparent
    // pixels.
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, window);
    parent.setPalette(palette);
    TImage image(&parent);
    // The control has the picture's size, so pixel (x, y) of the grabbed image is pixel (x, y) of
    // the picture.
    image.setGeometry(0, 0, size.width(), size.height());
    image.SetTransparent(true);
    QImage& picture = image.Picture();
    picture = QImage(size, QImage::Format_RGB32);
    // Key and other colour alternate like a checkerboard; the last row and
    // column have both.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Adding height - 1 puts the key colour at the bottom left for any height: there the
            // sum is twice height - 1, which is even. For 3 x 2 the bottom row is key, other, key
            // and the top row other, key, other.
            picture.setPixelColor(x, y, (x + y + size.height() - 1) % 2 == 0 ? key : other);
        }
    }
    // The rest of the test depends on this pixel, since it decides which colour becomes
    // transparent.
    QCOMPARE(picture.pixelColor(0, size.height() - 1), key);
    // grab() renders the parent with its child control, and needs no visible window.
    const QImage shown = parent.grab(QRect(QPoint(0, 0), size)).toImage();
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QColor expected = picture.pixelColor(x, y) == key ? window : other;
            QCOMPARE(shown.pixelColor(x, y), expected);
        }
    }
}

// Supplies main() with the application object that fonts and widgets need. The include after it is
// required because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// file.
QTEST_MAIN(TestDrawing)
#include "test_drawing.moc"
