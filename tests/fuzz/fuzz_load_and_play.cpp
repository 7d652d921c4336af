// Fuzzes loading a position text and then playing on it. The input's first
// bytes steer the play (seed, moves), the rest is the text.
#include "basis/random.h"
#include "core/computer_player.h"
#include "core/rules.h"
#include "fuzz_checks.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t ControlBytes = 8;

std::int32_t StonesOnBoard() {
    return StoneCount(0) + StoneCount(1);
}

// A stone put down takes its square, changes no square's count beyond
// flips, and moves the turn on.
void PlayAndCheck(TStone player, std::int32_t x, std::int32_t y) {
    const std::int32_t stones = StonesOnBoard();
    const std::int32_t moves = Game.MoveCount;
    PlaceStone(x, y, player);
    FUZZ_CHECK(Cells[x][y].Color == player);
    FUZZ_CHECK(StonesOnBoard() == stones + 1);
    FUZZ_CHECK(Game.MoveCount == moves + 1);
    FUZZ_CHECK(Game.Player == Opponent(player));
    FUZZ_CHECK(Game.Winner == NoPlayer || Game.MoveCount == BoardWidth * BoardHeight);
    FUZZ_CHECK(!OnBoard(Game.Hint));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < ControlBytes) {
        return 0;
    }
    UseFuzzBudget();
    SeedRandom(std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8);
    const std::string_view text(reinterpret_cast<const char*>(data + ControlBytes),
                                size - ControlBytes);
    if (LoadAndCheck(text) != LoadResult::Loaded) {
        return 0;
    }
    Game.MustFlip = (data[2] & 1) != 0;
    // Each remaining control byte is one step: the computer's move, or a
    // stone on the square the byte names where the rules allow it.
    for (std::size_t step = 3; step < ControlBytes && Game.Winner == NoPlayer; ++step) {
        const std::uint8_t control = data[step];
        const TStone player = Game.Player;
        if (control < 128) {
            const TPoint move = ChooseMove(player, Game.MustFlip);
            if (OnBoard(move)) {
                FUZZ_CHECK(Cells[move.X][move.Y].Color == NoPlayer);
                PlayAndCheck(player, move.X, move.Y);
            } else {
                FUZZ_CHECK(move == NoMove);
            }
        } else {
            const std::int32_t x = (control & 0x3F) % BoardWidth;
            const std::int32_t y = ((control & 0x3F) / BoardWidth) % BoardHeight;
            if (IsLegalMove(player, x, y)) {
                PlayAndCheck(player, x, y);
            }
        }
    }
    // Whatever the play left, it saves and loads back.
    const std::string saved = BoardText();
    FUZZ_CHECK(LoadBoardText(saved) == LoadResult::Loaded);
    FUZZ_CHECK(BoardText() == saved);
    return 0;
}
