// A thin drawing canvas over a QImage with the pixel rules the board and
// status drawings are written for: boxes with exclusive right and bottom
// edges, lines without their end point, text on an opaque background, no
// anti-aliasing.
#pragma once

#include "geometry/ellipse_raster.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>

class QPainter;

// A colour in the $00BBGGRR form of PlayerColors: the lowest byte is red.
using TColor = std::uint32_t;

inline constexpr TColor ColorBlack = 0x00000000;
inline constexpr TColor ColorWhite = 0x00FFFFFF;

QColor ToQColor(TColor color);

struct TCanvasFont {
    // Empty: the application's default family.
    QString Name;
    TColor Color = ColorBlack;
};

struct TCanvasBrush {
    TColor Color = ColorWhite;
};

// The font size is never set by the drawings; it stays at this default.
inline constexpr int CanvasFontPointSize = 8;

// Paints on the bitmap it is given, converted to QImage::Format_RGB32 if it
// has another format. The pen is the canvas default throughout: solid black,
// one pixel wide. A box without pixels (right <= left or bottom <= top)
// paints nothing.
class TCanvas {
public:
    explicit TCanvas(QImage& bitmap);

    TCanvasFont Font;
    TCanvasBrush Brush;

    void FillRect(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    // (x, y) is the top-left corner of the text's cell, which is filled with
    // the brush colour behind the text.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

private:
    bool BeginPainting(QPainter& painter);
    QFont CurrentFont() const;
    QFontMetrics Metrics() const;
    void PaintPixel(int x, int y, QRgb rgb);
    void PaintSpan(int y, int left, int right, QRgb rgb);
    const TEllipseRaster& RasterAtOrigin(int width, int height);

    QImage& bitmap_;
    QPoint penPosition_;
    // The board draws many stones of one size; their raster is made once.
    TEllipseRaster raster_;
    int rasterWidth_ = 0;
    int rasterHeight_ = 0;
};
