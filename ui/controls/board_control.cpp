// The board's keys and the cursor frame over the board's picture.
#include "ui/controls/board_control.h"

#include "ui/drawing/cursor_frame.h"

#include <QKeyEvent>
#include <QPainter>

#include <utility>

namespace {

// The one list of the board's keys.
constexpr std::pair<int, TBoardKey> BoardKeys[] = {
    {Qt::Key_Left, TBoardKey::Left},   {Qt::Key_Right, TBoardKey::Right},
    {Qt::Key_Up, TBoardKey::Up},       {Qt::Key_Down, TBoardKey::Down},
    {Qt::Key_Return, TBoardKey::Play}, {Qt::Key_Enter, TBoardKey::Play},
    {Qt::Key_Space, TBoardKey::Play},
};

} // namespace

TBoardControl::TBoardControl(QWidget* parent) : TImage(parent) {}

void TBoardControl::SetCursorCell(std::optional<QRect> cell) {
    if (cell != cursorCell_) {
        cursorCell_ = cell;
        update();
    }
}

void TBoardControl::paintEvent(QPaintEvent* event) {
    TImage::paintEvent(event);
    if (cursorCell_) {
        QPainter painter(this);
        DrawCursor(painter, *cursorCell_);
    }
}

// The board's keys only; every other key goes on to the window, whose own
// keys and modifiers keep working while the board has the focus.
void TBoardControl::keyPressEvent(QKeyEvent* event) {
    for (const auto& [key, boardKey] : BoardKeys) {
        if (event->key() == key) {
            emit keyDown(boardKey, event->isAutoRepeat());
            return;
        }
    }
    TImage::keyPressEvent(event);
}
