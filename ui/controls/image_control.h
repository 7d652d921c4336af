// An image control: shows its picture bitmap unscaled from the top-left
// corner and reports every mouse button pressed on it, at the position Qt
// gives: on a scaled screen that position carries a fraction of a pixel.
#pragma once

#include <QAccessible>
#include <QImage>
#include <QPointF>
#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);

    // The bitmap the drawing paints on; call update() or repaint() after.
    QImage& Picture() { return picture_; }

    // Lets the window show through wherever the picture has the colour of
    // its bottom-left pixel.
    void SetTransparent(bool transparent);

    // What the control is to assistive technology; a plain widget counts as
    // an unnamed filler there.
    void SetAccessibleRole(QAccessible::Role role) { accessibleRole_ = role; }
    QAccessible::Role AccessibleRole() const { return accessibleRole_; }

signals:
    void mouseDown(Qt::MouseButton button, QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage ShownImage() const;

    QImage picture_;
    bool transparent_ = false;
    QAccessible::Role accessibleRole_ = QAccessible::Client;
};
