// A flat button with its glyph left of the caption. Its click comes from the
// left button, or from Space, Return or Enter once Tab has given it the
// focus; the press of any mouse button is reported on its own, before it.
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
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
