// An image control: shows its picture bitmap unscaled from the top-left
// corner and reports every mouse button pressed on it, at the position Qt
// gives: on a scaled screen that position carries a fraction of a pixel. The
// board's control also takes keys and shows the keyboard cursor over its
// picture.
#pragma once

#include <QAccessible>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);

    // The bitmap the drawing paints on; call update() or repaint() after.
    QImage& Picture() { return picture_; }

    // Lets the window show through wherever the picture has the colour of
    // its bottom-left pixel.
    void SetTransparent(bool transparent);

    // The cell the cursor frame is painted in, over the picture and never
    // into it; nothing hides the frame.
    void SetCursorCell(std::optional<QRect> cell);
    std::optional<QRect> CursorCell() const { return cursorCell_; }

    // What the control is to assistive technology; a plain widget counts as
    // an unnamed filler there.
    void SetAccessibleRole(QAccessible::Role role) { accessibleRole_ = role; }
    QAccessible::Role AccessibleRole() const { return accessibleRole_; }

signals:
    void mouseDown(Qt::MouseButton button, QPointF position);
    // The arrow keys, Return, Enter and Space.
    void keyDown(int key, bool autoRepeat);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage ShownImage() const;

    QImage picture_;
    bool transparent_ = false;
    std::optional<QRect> cursorCell_;
    QAccessible::Role accessibleRole_ = QAccessible::Client;
};
