// The board's control: an image control that also takes the keys that play
// on the board and paints the keyboard cursor's frame over its picture.
#pragma once

#include "ui/controls/image_control.h"

#include <QRect>

#include <optional>

// What a key pressed on the board asks for.
enum class TBoardKey { Left, Right, Up, Down, Play };

// The keys that read the game aloud, letters and digits without a modifier,
// and the keyboard's request for a context menu (Shift+F10, the menu key).
enum class TReadKey { Score, LastMove, Row, Column, Yellow, Red, Digit, Keys };

class TBoardControl : public TImage {
    Q_OBJECT

public:
    explicit TBoardControl(QWidget* parent);

    // The cell the cursor frame is painted in, over the picture and never
    // into it; nothing hides the frame.
    void SetCursorCell(std::optional<QRect> cell);
    std::optional<QRect> CursorCell() const { return cursorCell_; }

signals:
    void keyDown(TBoardKey key, bool autoRepeat);
    // A held arrow let go, told as soon as the keyboard sends it.
    void keyUp(TBoardKey key);
    // digit is the digit typed for TReadKey::Digit, 0 otherwise.
    void readKey(TReadKey key, int digit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::optional<QRect> cursorCell_;
};
