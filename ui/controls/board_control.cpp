// The board's keys and the cursor frame over the board's picture.
#include "ui/controls/board_control.h"

#include "ui/controls/held_keys.h"
#include "ui/drawing/cursor_frame.h"

#include <QContextMenuEvent>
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

// Letters without a modifier: the menus have no accelerators, and the
// screen reader's own commands all take its modifier key.
constexpr std::pair<int, TReadKey> ReadKeys[] = {
    {Qt::Key_P, TReadKey::Score},  {Qt::Key_L, TReadKey::LastMove}, {Qt::Key_Z, TReadKey::Row},
    {Qt::Key_S, TReadKey::Column}, {Qt::Key_G, TReadKey::Yellow},   {Qt::Key_R, TReadKey::Red},
};

bool Plain(const QKeyEvent* event) {
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

std::optional<TBoardKey> BoardKey(int key) {
    for (const auto& [qtKey, boardKey] : BoardKeys) {
        if (qtKey == key) {
            return boardKey;
        }
    }
    return std::nullopt;
}

// The arrows alone move the cursor when held; with a modifier they may be a
// screen reader's command.
bool HoldableArrow(const QKeyEvent& event) {
    const std::optional<TBoardKey> key = BoardKey(event.key());
    return Plain(&event) && key && *key != TBoardKey::Play;
}

} // namespace

TBoardControl::TBoardControl(QWidget* parent) : TImage(parent) {
    new THeldKeys(this, HoldableArrow, [this](int key) {
        if (const std::optional<TBoardKey> boardKey = BoardKey(key)) {
            emit keyUp(*boardKey);
        }
    });
}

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
    if (const std::optional<TBoardKey> boardKey = BoardKey(event->key())) {
        emit keyDown(*boardKey, event->isAutoRepeat());
        return;
    }
    if (Plain(event) && event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) {
        emit readKey(TReadKey::Digit, event->key() - Qt::Key_0);
        return;
    }
    for (const auto& [key, readingKey] : ReadKeys) {
        if (Plain(event) && event->key() == key) {
            emit readKey(readingKey, 0);
            return;
        }
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        emit readKey(TReadKey::Keys, 0);
        return;
    }
    TImage::keyPressEvent(event);
}

// The menu key; a right click plays instead, as every button does.
void TBoardControl::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        emit readKey(TReadKey::Keys, 0);
    }
}
