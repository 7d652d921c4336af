// Speed button set-up and press reporting.
#include "ui/controls/speed_button.h"

#include <QMouseEvent>

TSpeedButton::TSpeedButton(const QString& caption, const QIcon& glyph, QWidget* parent)
    : QToolButton(parent) {
    setText(caption);
    setIcon(glyph);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button());
    QToolButton::mousePressEvent(event);
}
