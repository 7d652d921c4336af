// The keyboard cursor on the board: where it stands, whether it is shown and
// how the arrow keys move it. Its frame on the screen is drawing's business.
#pragma once

#include "basis/point.h"

struct TBoardCursor {
    bool Shown = false;
    TPoint Square;
};

enum class TCursorStep { Left, Right, Up, Down };

// The first step only shows the cursor, on the last move's square or on
// (0, 0) before any move; every later step moves it one square and stops at
// the board's edges.
void StepCursor(TBoardCursor& cursor, TCursorStep step);

// A loaded board may be smaller than the one the cursor stood on.
void KeepCursorOnBoard(TBoardCursor& cursor);
