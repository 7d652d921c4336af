// The desktop icons that installing makes show the window's own icon: the same
// pixels at 32 × 32, every pixel a crisp block at the larger sizes, and the
// SVG drawing the same picture.
#include "ui/pictures/pictures.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

namespace {

QString ThemeFile(const QString& name) {
    // The folder is a string literal from the build, joined to the "/" by the compiler.
    return QStringLiteral(ICON_THEME_FOLDER "/") + name;
}

QImage WindowIcon() {
    // The fixed format makes pixels and whole images comparable with those of the other helpers.
    return ProgramIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The SVG's rectangles painted back into a 32 × 32 picture.
QImage SvgPixels(const QByteArray& svg) {
    QImage picture(32, 32, QImage::Format_ARGB32);
    // A new QImage holds arbitrary pixels, so those no rectangle covers have to be cleared.
    picture.fill(Qt::transparent);
    // Takes only runs one pixel high, with the attributes in this order and a colour of six
    // lower-case digits. Anything else is passed over and shows up as a difference in the picture.
    static const QRegularExpression rect(QStringLiteral(
        R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="1" fill="(#[0-9a-f]{6})"/>)re"));
    auto matches = rect.globalMatch(QString::fromUtf8(svg));
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        const int x = m.captured(1).toInt();
        const int y = m.captured(2).toInt();
        // A run of width 3 at x = 4 paints the columns 4, 5 and 6, all opaque.
        for (int i = 0; i < m.captured(3).toInt(); ++i) {
            picture.setPixel(x + i, y, QColor(m.captured(4)).rgba());
        }
    }
    return picture;
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT

private slots:
    void pngIsTheWindowIconEnlarged_data() {
        QTest::addColumn<int>("size");
        for (const int size : {32, 64, 128, 256}) {
            QTest::addRow("%d", size) << size;
        }
    }
    void pngIsTheWindowIconEnlarged() {
        QFETCH(int, size);
        const QImage icon(ThemeFile(QStringLiteral("%1x%1/apps/wendescheibe.png").arg(size)));
        // A file that is missing or unreadable gives a null image, which the size check below
        // reports.
        QCOMPARE(icon.size(), QSize(size, size));
        const QImage original = WindowIcon();
        // Whole because every size here is a multiple of 32. At 128 the scale is 4, so the pixel
        // (13, 5) must equal the icon's pixel (3, 1).
        const int scale = size / 32;
        const QImage png = icon.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                QCOMPARE(png.pixel(x, y), original.pixel(x / scale, y / scale));
            }
        }
    }

    // The small sizes lose rows and columns, but no new colour appears.
    void smallPngsKeepTheColours_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("16") << 16;
        QTest::newRow("22") << 22;
        QTest::newRow("48") << 48;
    }
    void smallPngsKeepTheColours() {
        QFETCH(int, size);
        const QImage icon(ThemeFile(QStringLiteral("%1x%1/apps/wendescheibe.png").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
        // Holds alpha along with the colour, so a half-transparent blend at an edge counts as a
        // new colour too.
        QSet<QRgb> colours;
        const QImage original = WindowIcon();
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                colours.insert(original.pixel(x, y));
            }
        }
        const QImage png = icon.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                QVERIFY2(colours.contains(png.pixel(x, y)), qPrintable(QString::number(x)));
            }
        }
    }

    void svgDrawsTheSamePicture() {
        QFile svg(ThemeFile(QStringLiteral("scalable/apps/wendescheibe.svg")));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray text = svg.readAll();
        // With this view box one unit of the drawing is one pixel of the icon, which SvgPixels
        // relies on when it takes the coordinates as they stand.
        QVERIFY(text.contains(R"(viewBox="0 0 32 32")"));
        QCOMPARE(SvgPixels(text), WindowIcon());
    }
};

QTEST_MAIN(TestIcons)
#include "test_icons.moc"
