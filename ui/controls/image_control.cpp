// Image control painting, mouse and key reporting, and its accessible role.
#include "ui/controls/image_control.h"

#include "ui/window/board_cursor.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

QAccessibleInterface* ImageAccessible(const QString& className, QObject* object) {
    auto* image = qobject_cast<TImage*>(object);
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

void TImage::SetCursorCell(std::optional<QRect> cell) {
    if (cell != cursorCell_) {
        cursorCell_ = cell;
        update();
    }
}

QImage TImage::ShownImage() const {
    if (!transparent_ || picture_.isNull()) {
        return picture_;
    }
    QImage shown = picture_.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = picture_.pixel(0, picture_.height() - 1);
    for (int y = 0; y < shown.height(); ++y) {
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
    if (cursorCell_) {
        DrawCursor(painter, *cursorCell_);
    }
}

void TImage::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->position());
}

// The board's keys only; every other key goes on to the window, whose own
// keys and modifiers keep working while the board has the focus.
void TImage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit keyDown(event->key(), event->isAutoRepeat());
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
