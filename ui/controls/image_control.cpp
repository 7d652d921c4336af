// Image control painting, mouse reporting, and its accessible role.
#include "ui/controls/image_control.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

QAccessibleInterface* ImageAccessible(const QString& className, QObject* object) {
    auto* image = qobject_cast<TImage*>(object);
    // Qt asks once for each class name up the inheritance chain. Answering only to TImage's own
    // name lets a factory for a derived control answer first, while a derived control without one
    // still gets this object.
    if (image == nullptr || className != QLatin1String(TImage::staticMetaObject.className())) {
        return nullptr;
    }
    return new QAccessibleWidget(image, image->AccessibleRole());
}

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ImageAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void TImage::SetTransparent(bool transparent) {
    transparent_ = transparent;
    update();
}

QImage TImage::ShownImage() const {
    // A null picture has no bottom-left pixel to read.
    if (!transparent_ || picture_.isNull()) {
        return picture_;
    }
    // Works on a converted copy, so the picture keeps its key colour for later drawing.
    QImage shown = picture_.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = picture_.pixel(0, picture_.height() - 1);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            // Alpha is left out of the comparison: 0xFF00FF00 and 0x0000FF00 match, and both
            // become 0, fully transparent.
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
