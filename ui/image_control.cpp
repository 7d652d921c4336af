// Image control painting and mouse reporting.
#include "ui/image_control.h"

#include <QMouseEvent>
#include <QPainter>

// Paints a picture unscaled from the widget's top-left corner, cleared of its key colour when
// transparent, and reports mouse presses in widget coordinates.
TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetTransparent(bool transparent) {
    transparent_ = transparent;
    update();
}

QImage TImage::ShownImage() const {
    if (!transparent_ || picture_.isNull()) {
        return picture_;
    }
    QImage shown = picture_.convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel picks the colour that vanishes throughout the picture.
    const QRgb key = picture_.pixel(0, picture_.height() - 1);
    for (int y = 0; y < shown.height(); ++y) {
        // scanLine detaches shared data, so picture_ keeps its pixels even if it was ARGB32
        // already.
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if ((line[x] & RGB_MASK) == (key & RGB_MASK)) {
                line[x] = 0;
            }
        }
    }
    return shown;
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), ShownImage());
}

void TImage::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->position());
}
