// The canvas rules mapped onto QPainter, and the ellipse raster painted
// straight into the bitmap's rows.
#include "ui/drawing/canvas.h"

#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>
#include <cstdint>

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

bool IsEmptyBox(int left, int top, int right, int bottom) {
    return right <= left || bottom <= top;
}

} // namespace

QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

TCanvas::TCanvas(QImage& bitmap) : bitmap_(bitmap) {
    if (!bitmap_.isNull() && bitmap_.format() != QImage::Format_RGB32)
        bitmap_ = bitmap_.convertToFormat(QImage::Format_RGB32);
}

// One painter per operation: the ellipses write into the bitmap's rows
// directly, which must not happen while a painter is active on it.
bool TCanvas::BeginPainting(QPainter& painter) {
    if (bitmap_.isNull() || !painter.begin(&bitmap_))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(QPen(ToQColor(ColorBlack), 1));
    painter.setBrush(ToQColor(Brush.Color));
    return true;
}

QFont TCanvas::CurrentFont() const {
    QFont font;
    if (!Font.Name.isEmpty())
        font.setFamily(Font.Name);
    font.setPointSize(CanvasFontPointSize);
    // Without it the glyphs keep grey edges even with text anti-aliasing off.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Measured on the bitmap itself, so that points turn into the same pixels
// as when the text is drawn there.
QFontMetrics TCanvas::Metrics() const {
    return bitmap_.isNull() ? QFontMetrics(CurrentFont()) : QFontMetrics(CurrentFont(), &bitmap_);
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
    QPainter painter;
    if (IsEmptyBox(left, top, right, bottom) || !BeginPainting(painter))
        return;
    painter.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(Brush.Color));
}

void TCanvas::MoveTo(int x, int y) {
    penPosition_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint from = penPosition_;
    const QPoint to(x, y);
    penPosition_ = to;
    QPainter painter;
    if (from == to || !BeginPainting(painter))
        return;
    // Qt paints both end points of a line.
    if (from.x() == to.x() || from.y() == to.y()) {
        painter.drawLine(from, to - QPoint(Sign(to.x() - from.x()), Sign(to.y() - from.y())));
        return;
    }
    const bool endInside = bitmap_.rect().contains(to);
    const QRgb endPixel = endInside ? bitmap_.pixel(to) : 0;
    painter.drawLine(from, to);
    painter.end();
    if (endInside)
        bitmap_.setPixel(to, endPixel);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    QPainter painter;
    if (IsEmptyBox(left, top, right, bottom) || !BeginPainting(painter))
        return;
    // Qt takes a 1 x 1 box for an empty rectangle and paints nothing.
    if (right - left == 1 && bottom - top == 1)
        painter.drawPoint(left, top);
    else
        painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

const TEllipseRaster& TCanvas::RasterAtOrigin(int width, int height) {
    if (width != rasterWidth_ || height != rasterHeight_) {
        raster_ = RasterizeEllipse(0, 0, width, height);
        rasterWidth_ = width;
        rasterHeight_ = height;
    }
    return raster_;
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (IsEmptyBox(left, top, right, bottom) || bitmap_.isNull())
        return;
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const std::int64_t width = std::int64_t{right} - left;
    const std::int64_t height = std::int64_t{bottom} - top;
    if (!box.intersects(bitmap_.rect()) || width > MaxEllipseSide || height > MaxEllipseSide)
        return;
    const TEllipseRaster& raster =
        RasterAtOrigin(static_cast<int>(width), static_cast<int>(height));
    const QRgb brush = ToQColor(Brush.Color).rgb();
    for (const TRasterSpan& span : raster.Fill)
        PaintSpan(top + span.Y, left + span.Left, left + span.Right, brush);
    const QRgb pen = ToQColor(ColorBlack).rgb();
    for (const TRasterPixel& pixel : raster.Outline)
        PaintPixel(left + pixel.X, top + pixel.Y, pen);
}

void TCanvas::PaintPixel(int x, int y, QRgb rgb) {
    if (bitmap_.rect().contains(x, y))
        reinterpret_cast<QRgb*>(bitmap_.scanLine(y))[x] = rgb;
}

void TCanvas::PaintSpan(int y, int left, int right, QRgb rgb) {
    if (y < 0 || y >= bitmap_.height())
        return;
    left = std::max(left, 0);
    right = std::min(right, bitmap_.width());
    if (left < right) {
        QRgb* row = reinterpret_cast<QRgb*>(bitmap_.scanLine(y));
        std::fill(row + left, row + right, rgb);
    }
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    QPainter painter;
    if (!BeginPainting(painter))
        return;
    const QFont font = CurrentFont();
    painter.setFont(font);
    painter.setPen(ToQColor(Font.Color));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(ToQColor(Brush.Color));
    painter.drawText(QPoint(x, y + Metrics().ascent()), text);
}

int TCanvas::TextWidth(const QString& text) const {
    return Metrics().horizontalAdvance(text);
}

// One line of text is as high as its font, whatever its characters.
int TCanvas::TextHeight([[maybe_unused]] const QString& text) const {
    return Metrics().height();
}
