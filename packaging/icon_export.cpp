// Install-time tool: turns the program's 32 × 32 icon into the files that a
// desktop's icon theme wants, and names each file it wrote on a line of its
// own, for the install manifest. Every size is scaled without smoothing, so the
// squares stay crisp; the SVG draws each pixel run as a rectangle, so it is
// the same picture at any size.
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <cstdio>

namespace {

#include "ui/pictures/wendescheibe.xpm"

constexpr int Sizes[] = {16, 22, 32, 48, 64, 128, 256};

bool Written(const QString& path) {
    std::printf("%s\n", path.toUtf8().constData());
    return true;
}

bool WritePng(const QImage& icon, int size, const QDir& themeFolder) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    if (!themeFolder.mkpath(folder)) {
        return false;
    }
    const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QString path = themeFolder.filePath(folder + QStringLiteral("/wendescheibe.png"));
    return scaled.save(path, "PNG") && Written(path);
}

// One rectangle for each run of equal pixels in a row; transparent pixels
// are left out.
QString SvgPicture(const QImage& icon) {
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << icon.width() << "\" height=\""
        << icon.height() << "\" viewBox=\"0 0 " << icon.width() << ' ' << icon.height()
        << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < icon.height(); ++y) {
        int x = 0;
        while (x < icon.width()) {
            const QRgb colour = icon.pixel(x, y);
            int end = x + 1;
            while (end < icon.width() && icon.pixel(end, y) == colour) {
                ++end;
            }
            if (qAlpha(colour) != 0) {
                out << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << QColor(colour).name() << "\"/>\n";
            }
            x = end;
        }
    }
    out << "</svg>\n";
    return svg;
}

bool WriteSvg(const QImage& icon, const QDir& themeFolder) {
    if (!themeFolder.mkpath(QStringLiteral("scalable/apps"))) {
        return false;
    }
    QFile file(themeFolder.filePath(QStringLiteral("scalable/apps/wendescheibe.svg")));
    return file.open(QIODevice::WriteOnly) && file.write(SvgPicture(icon).toUtf8()) >= 0 &&
           file.flush() && Written(file.fileName());
}

} // namespace

int main(int argc, char* argv[]) {
    // The application object gives the folder's name as the system spelled it.
    const QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: icon_export THEME_FOLDER\n");
        return 2;
    }
    const QDir themeFolder(arguments[1]);
    const QImage icon = QImage(wendescheibe_xpm).convertToFormat(QImage::Format_ARGB32);
    bool written = WriteSvg(icon, themeFolder);
    for (const int size : Sizes) {
        written = WritePng(icon, size, themeFolder) && written;
    }
    if (!written) {
        std::fprintf(stderr, "icon_export: could not write the icons into %s\n",
                     qPrintable(QDir::toNativeSeparators(themeFolder.path())));
        return 1;
    }
    return 0;
}
