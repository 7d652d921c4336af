// Speed button set-up and press reporting.
#include "ui/controls/speed_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

TSpeedButton::TSpeedButton(const QString& caption, const QIcon& glyph, QWidget* parent)
    : QToolButton(parent) {
    setText(caption);
    setIcon(glyph);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    // Reached by Tab only: a click leaves the focus where it was, so the
    // window looks as before until a key is used.
    setFocusPolicy(Qt::TabFocus);
}

// Space clicks as on every button; Return and Enter click too, as they do
// on a dialog's buttons.
void TSpeedButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

// A flat button draws no focus of its own in every style.
void TSpeedButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button());
    QToolButton::mousePressEvent(event);
}
