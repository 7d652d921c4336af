// A flat button with its glyph left of the caption. Its click comes from the
// left button; the press of any button is reported on its own, before it.
#pragma once

#include <QToolButton>

class TSpeedButton : public QToolButton {
    Q_OBJECT

public:
    TSpeedButton(const QString& caption, const QIcon& glyph, QWidget* parent);

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
