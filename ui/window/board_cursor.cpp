// Cursor movement.
#include "ui/window/board_cursor.h"

#include "core/board.h"

#include <algorithm>

namespace {

// Moves the keyboard cursor one square at a time; a step off the board leaves it in place.
TPoint StepOffset(TCursorStep step) {
    switch (step) {
    case TCursorStep::Left:
        return MakePoint(-1, 0);
    case TCursorStep::Right:
        return MakePoint(1, 0);
    case TCursorStep::Up:
        return MakePoint(0, -1);
    case TCursorStep::Down:
        return MakePoint(0, 1);
    }
    return MakePoint(0, 0);
}

} // namespace

void StepCursor(TBoardCursor& cursor, TCursorStep step) {
    // The first step only reveals the cursor, on the last move's square or else at (0, 0).
    if (!cursor.Shown) {
        cursor.Shown = true;
        cursor.Square = LastMoveSquare().value_or(MakePoint(0, 0));
        return;
    }
    TPoint next = cursor.Square;
    AddPoint(next, StepOffset(step));
    if (OnBoard(next)) {
        cursor.Square = next;
    }
}

void KeepCursorOnBoard(TBoardCursor& cursor) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow:
    // width 0 gives the range 0 to 0.
    cursor.Square.X = std::clamp(cursor.Square.X, 0, std::max(BoardWidth - 1, 0));
    cursor.Square.Y = std::clamp(cursor.Square.Y, 0, std::max(BoardHeight - 1, 0));
}
