// Tests of the board, the game state and the move rules.
//
// Positions are drawn as rows of "x" (player 0), "o" (player 1) and "-"
// (empty), the top row first, and set up through the position text.
#include "core/board.h"
#include "core/position_text.h"
#include "core/rules.h"

#include "game_snapshot.h"

#include "test_support.h"

#include <cstdint>
#include <string>

namespace {

// Checks the core's board, flips, winner and new game in two ways: against drawn positions with
// fixed results, and against a second small rule book that plays the same moves in step. Drawn
// boards go in through LoadPicture and are read back through Picture. The core keeps its state in
// the globals Cells, Game, BoardWidth and BoardHeight, so each test begins with NewGame or
// LoadPicture, and WalkTree puts Cells and Game back before it tries the next move. The colour
// codes are 0 for x, 1 for o and 2 for an empty square or no winner.
const Rows Opening = {
    "--------", "--------", "--------", "---xo---", "---ox---", "--------", "--------", "--------",
};

void LoadPicture(const Rows& rows) {
    QVERIFY(LoadBoardText(Joined(rows)) == LoadResult::Loaded);
}

// Goes column by column, top to bottom, so an expected list must be sorted by X and then by Y to
// compare equal.
std::vector<TPoint> LegalSquares(TStone player) {
    std::vector<TPoint> squares;
    for (std::int32_t x = 0; x < BoardWidth; ++x) {
        for (std::int32_t y = 0; y < BoardHeight; ++y) {
            if (IsLegalMove(player, x, y)) {
                squares.push_back(MakePoint(x, y));
            }
        }
    }
    return squares;
}

// A second rule book on plain arrays, written straight from the rules and
// sharing no code with the core, to count the move tree against.
struct PlainBoard {
    // Indexed [x][y], column first like Cells, with the same codes 0, 1 and 2, so the two boards
    // compare cell by cell.
    int cell[8][8];
};

// Counts the stones of the other colour from (x, y) in one direction up to the first stone of c.
// In the opening, x on (2, 4) looking right passes the o on (3, 4), meets the x on (4, 4) and gets
// 1. The walk starts one step away, so what stands on (x, y) itself does not matter.
int PlainRun(const PlainBoard& b, int x, int y, int c, int dx, int dy) {
    int n = 0;
    for (int cx = x + dx, cy = y + dy; cx >= 0 && cx < 8 && cy >= 0 && cy < 8; cx += dx, cy += dy) {
        if (b.cell[cx][cy] == c) {
            return n;
        }
        // For c of 0 or 1, 1 - c is the other player; an empty square holds 2, matches neither and
        // leaves the row unclosed.
        if (b.cell[cx][cy] != 1 - c) {
            return 0;
        }
        ++n;
    }
    // The row ran off the board without a closing stone, so nothing counted on the way is
    // enclosed.
    return 0;
}

// How many stones a stone of c on (x, y) encloses; with play set the stone
// is put and they flip.
int PlainPlay(PlainBoard& b, int x, int y, int c, bool play) {
    int total = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            const int n = PlainRun(b, x, y, c, dx, dy);
            total += n;
            // Flipping during the scan is harmless to the later directions: the eight rows share
            // only (x, y), which PlainRun does not read.
            for (int j = 1; play && j <= n; ++j) {
                b.cell[x + j * dx][y + j * dy] = c;
            }
        }
    }
    if (play) {
        b.cell[x][y] = c;
    }
    return total;
}

std::string Square(int x, int y) {
    return PointText(MakePoint(x, y));
}

// Plays every line of play depth moves deep in the core and on the plain
// board side by side, counting the positions reached at each depth. Stops
// at the first square where the two disagree on legality or on the board.
bool WalkTree(PlainBoard plain, int player, int depth, std::vector<std::int64_t>& perDepth,
              int level, std::string& mismatch) {
    // The level is the number of moves already played, so perDepth needs at least depth entries. A
    // player without a legal move ends the line there: nothing is counted below it and no pass is
    // played.
    if (level == depth) {
        return true;
    }
    // PlaceStone changes the globals, so both are copied here once for each position and put back
    // after each move tried from it.
    const TBoardCells cells = Cells;
    const TGesamt game = Game;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const bool plainLegal =
                plain.cell[x][y] == 2 && PlainPlay(plain, x, y, player, false) > 0;
            if (IsLegalMove(TStone(player), x, y) != plainLegal) {
                mismatch = "legality of " + Square(x, y) + " at depth " + std::to_string(level + 1);
                return false;
            }
            if (!plainLegal) {
                continue;
            }
            // The plain side plays on a copy and needs no undoing; plain stays the position before
            // the move for the squares still to come.
            PlainBoard next = plain;
            PlainPlay(next, x, y, player, true);
            PlaceStone(x, y, TStone(player));
            for (int i = 0; i < 64; ++i) {
                if (Cells[i / 8][i % 8].Color != next.cell[i / 8][i % 8]) {
                    mismatch =
                        "board after " + Square(x, y) + " at depth " + std::to_string(level + 1);
                    return false;
                }
            }
            ++perDepth[level];
            if (!WalkTree(next, 1 - player, depth, perDepth, level + 1, mismatch)) {
                return false;
            }
            // Without this the next square would be tried on the board the last line of play left
            // behind. The returns on a mismatch skip it, so the globals then still hold the
            // failing position.
            Cells = cells;
            Game = game;
        }
    }
    return true;
}

} // namespace

// Qt runs a function ending in _data before the test of the same name and then calls that test
// once for each row.
class BoardRulesTest : public QObject {
    Q_OBJECT

private slots:
    void newGameStartsOverFromAnyState();
    void newGameNeighbourCounts_data();
    void newGameNeighbourCounts();
    void squareArithmetic();
    void legalMovesWithRuleOn_data();
    void legalMovesWithRuleOn();
    void legalMovesWithRuleOff();
    void noLegalMoveOnceTheGameIsWon();
    void flipScan_data();
    void flipScan();
    void placeStoneRecordsTheMove();
    void flipsInSeveralDirections();
    void stoneCountAndBalance();
    void lastStoneDecidesTheWinner_data();
    void lastStoneDecidesTheWinner();
    void moveTreeMatchesPlainRules();
};

void BoardRulesTest::newGameStartsOverFromAnyState() {
    // A board of 10 x 6 differs from the new game's in both width and height, so a size left
    // unchanged would show.
    LoadPicture(
        {"xxxxxxxxxx", "oooooooooo", "xoxoxoxoxo", "oxoxoxoxox", "oooooooooo", "xxxxxxxxx-"});
    // Fills the last square and flips (9, 4) and (8, 4), so x wins by 32 to 28 and there is a
    // winner for NewGame to clear.
    PlaceStone(9, 5, 0);
    QCOMPARE(Game.Winner, TStone{0});
    Game.MustFlip = false;
    Game.Hint = MakePoint(1, 1);

    NewGame();

    QCOMPARE(BoardWidth, 8);
    QCOMPARE(BoardHeight, 8);
    QCOMPARE(Picture(), Opening);
    // The starting stones count as moves, put down by x and o in turn beginning with x on (4, 4).
    QCOMPARE(Game.History, (std::vector<TPoint>{{4, 4}, {3, 4}, {3, 3}, {4, 3}}));
    QCOMPARE(Game.MoveCount, 4);
    QCOMPARE(Game.Player, TStone{0});
    QCOMPARE(Game.Winner, NoPlayer);
    QCOMPARE(Game.Hint, MakePoint(-1, -1));
    QVERIFY(Game.MustFlip);
}

void BoardRulesTest::newGameNeighbourCounts_data() {
    QTest::addColumn<TPoint>("square");
    QTest::addColumn<std::vector<int>>("counts");

    QTest::newRow("next to x diagonally") << MakePoint(2, 2) << std::vector<int>{1, 0, 0};
    QTest::newRow("next to o diagonally") << MakePoint(5, 2) << std::vector<int>{0, 1, 0};
    QTest::newRow("next to both") << MakePoint(2, 3) << std::vector<int>{1, 1, 0};
    // The stone on the square itself is not counted: around (3, 3) stand the x on (4, 4) and the o
    // stones on (4, 3) and (3, 4).
    QTest::newRow("occupied by x") << MakePoint(3, 3) << std::vector<int>{1, 2, 0};
    QTest::newRow("occupied by o") << MakePoint(4, 3) << std::vector<int>{2, 1, 0};
    QTest::newRow("far corner") << MakePoint(0, 0) << std::vector<int>{0, 0, 0};
}

void BoardRulesTest::newGameNeighbourCounts() {
    QFETCH(TPoint, square);
    QFETCH(std::vector<int>, counts);

    // A loaded board first, so that counts left over from it would show.
    LoadPicture(
        {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx"});
    NewGame();

    const auto& n = Cells[square.X][square.Y].NeighbourCount;
    QCOMPARE((std::vector<int>{n[0], n[1], n[2]}), counts);
}

void BoardRulesTest::squareArithmetic() {
    NewGame();
    QVERIFY(OnBoard(0, 0));
    QVERIFY(OnBoard(7, 7));
    QVERIFY(!OnBoard(-1, 0));
    QVERIFY(!OnBoard(0, -1));
    QVERIFY(!OnBoard(8, 0));
    QVERIFY(!OnBoard(0, 8));
    QVERIFY(!OnBoard(MakePoint(-1000000, -1000000)));

    // Direction 1 is up-left and the count runs clockwise.
    QCOMPARE(StepPoint(0, 0, 1), MakePoint(-1, -1));
    QCOMPARE(StepPoint(5, 5, 2), MakePoint(5, 4));
    QCOMPARE(StepPoint(5, 5, 4), MakePoint(6, 5));
    QCOMPARE(StepPoint(5, 5, 7), MakePoint(4, 6));

    // Cells are numbered along the rows: 2 * 8 + 3 = 19.
    QCOMPARE(CellIndex(MakePoint(3, 2)), 19);
    QCOMPARE(IndexToPoint(19), MakePoint(3, 2));
    QCOMPARE(IndexToPoint(63), MakePoint(7, 7));
    // With 3 columns and 5 rows, an index built on the height instead of the width would not
    // survive the round trip.
    LoadPicture({"---", "---", "---", "---", "---"});
    for (std::int32_t x = 0; x < BoardWidth; ++x) {
        for (std::int32_t y = 0; y < BoardHeight; ++y) {
            QCOMPARE(IndexToPoint(CellIndex(MakePoint(x, y))), MakePoint(x, y));
        }
    }

    QCOMPARE(Opponent(0), TStone{1});
    QCOMPARE(Opponent(1), TStone{0});
    QCOMPARE(Opponent(2), NoPlayer);
    QCOMPARE(Opponent(7), NoPlayer);

    // Each product is rounded on its own, an exact half to the even neighbour.
    TPoint p = MakePoint(10, 10);
    // 2.5 and 1.5 both round to 2, giving (12, 12); rounding halves up would put X at 13.
    AddScaledPoint(p, MakePoint(5, 3), 0.5);
    QCOMPARE(p, MakePoint(12, 12));
    // The way back is symmetric: -2.5 and -1.5 both become -2, so the point returns to where it
    // began.
    AddScaledPoint(p, MakePoint(-5, -3), 0.5);
    QCOMPARE(p, MakePoint(10, 10));
    AddPoint(p, MakePoint(-3, 4));
    QCOMPARE(p, MakePoint(7, 14));
}

void BoardRulesTest::legalMovesWithRuleOn_data() {
    QTest::addColumn<int>("player");
    QTest::addColumn<std::vector<TPoint>>("legal");

    QTest::newRow("x") << 0 << std::vector<TPoint>{{2, 4}, {3, 5}, {4, 2}, {5, 3}};
    QTest::newRow("o") << 1 << std::vector<TPoint>{{2, 3}, {3, 2}, {4, 5}, {5, 4}};
}

void BoardRulesTest::legalMovesWithRuleOn() {
    QFETCH(int, player);
    QFETCH(std::vector<TPoint>, legal);

    NewGame();
    QCOMPARE(LegalSquares(TStone(player)), legal);
    for (const TPoint& square : legal) {
        QCOMPARE(FlipScan(square.X, square.Y, TStone(player), false), 1);
    }
}

void BoardRulesTest::legalMovesWithRuleOff() {
    NewGame();
    Game.MustFlip = false;
    std::vector<TPoint> empty;
    // The same column-first order as in LegalSquares, so the lists can be compared without
    // sorting.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            if (Cells[x][y].Color == NoPlayer) {
                empty.push_back(MakePoint(x, y));
            }
        }
    }
    QCOMPARE(empty.size(), std::size_t(60));
    QCOMPARE(LegalSquares(0), empty);
    QCOMPARE(LegalSquares(1), empty);
}

void BoardRulesTest::noLegalMoveOnceTheGameIsWon() {
    NewGame();
    Game.Winner = 1;
    QCOMPARE(LegalSquares(0), std::vector<TPoint>());
    // With the rule off the empty squares would be open to both players, so here the winner alone
    // must rule them out.
    Game.MustFlip = false;
    QCOMPARE(LegalSquares(0), std::vector<TPoint>());
    QCOMPARE(LegalSquares(1), std::vector<TPoint>());
}

void BoardRulesTest::flipScan_data() {
    QTest::addColumn<Rows>("before");
    QTest::addColumn<TPoint>("square");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("enclosed");
    QTest::addColumn<Rows>("after");

    QTest::newRow("row closed by own stone")
        << Rows{"-oox"} << MakePoint(0, 0) << 0 << 2 << Rows{"-xxx"};
    QTest::newRow("row runs off the board")
        << Rows{"-oo"} << MakePoint(0, 0) << 0 << 0 << Rows{"-oo"};
    QTest::newRow("row runs into an empty square")
        << Rows{"-oo-x"} << MakePoint(0, 0) << 0 << 0 << Rows{"-oo-x"};
    QTest::newRow("own stone right next to the square")
        << Rows{"-xox"} << MakePoint(0, 0) << 0 << 0 << Rows{"-xox"};
    QTest::newRow("row ends at the first own stone")
        << Rows{"-oxox"} << MakePoint(0, 0) << 0 << 1 << Rows{"-xxox"};
    // One stone is enclosed on each side. The square stays empty afterwards, because FlipScan
    // flips the row but leaves putting the stone to its caller.
    QTest::newRow("rows on both sides, square left alone")
        << Rows{"xo-ox"} << MakePoint(2, 0) << 0 << 2 << Rows{"xx-xx"};
    // The square holds an o while the scan is for x; the o on (1, 0) is still enclosed by the x on
    // (2, 0), and the o on the square remains.
    QTest::newRow("square's own stone neither read nor written")
        << Rows{"oox"} << MakePoint(0, 0) << 0 << 1 << Rows{"oxx"};
    // Two stones in each of eight directions make 16.
    QTest::newRow("all eight directions")
        << Rows{"o--o--o", "-x-x-x-", "--xxx--", "oxx-xxo", "--xxx--", "-x-x-x-", "o--o--o"}
        << MakePoint(3, 3) << 1 << 16
        << Rows{"o--o--o", "-o-o-o-", "--ooo--", "ooo-ooo", "--ooo--", "-o-o-o-", "o--o--o"};
    QTest::newRow("up and diagonal closed, right runs into an empty square")
        << Rows{"x-x-", "oo--", "-oo-", "--o-", "x-o-"} << MakePoint(0, 2) << 0 << 2
        << Rows{"x-x-", "xx--", "-oo-", "--o-", "x-o-"};
}

void BoardRulesTest::flipScan() {
    QFETCH(Rows, before);
    QFETCH(TPoint, square);
    QFETCH(int, code);
    QFETCH(int, enclosed);
    QFETCH(Rows, after);

    LoadPicture(before);
    // The counting call comes first and must leave the picture as it was, so that the flipping
    // call after it starts from the same board.
    QCOMPARE(FlipScan(square.X, square.Y, TStone(code), false), enclosed);
    QCOMPARE(Picture(), before);
    QCOMPARE(FlipScan(square.X, square.Y, TStone(code), true), enclosed);
    QCOMPARE(Picture(), after);
}

void BoardRulesTest::placeStoneRecordsTheMove() {
    NewGame();
    // Set to a square so that the clearing of the hint by PlaceStone can be seen below.
    Game.Hint = MakePoint(1, 1);
    PlaceStone(4, 2, 0);

    QCOMPARE(Picture(), (Rows{"--------", "--------", "----x---", "---xx---", "---ox---",
                              "--------", "--------", "--------"}));
    // Two x at the start, one put down and one flipped make 4; o loses the flipped stone and keeps
    // 1.
    QCOMPARE(StoneCount(0), 4);
    QCOMPARE(StoneCount(1), 1);
    QCOMPARE(Game.Player, TStone{1});
    QCOMPARE(Game.MoveCount, 5);
    QCOMPARE(int(Game.History.size()), 5);
    QCOMPARE(Game.History.back(), MakePoint(4, 2));
    QCOMPARE(Game.Hint, MakePoint(-1, -1));
    QCOMPARE(Game.Winner, NoPlayer);
    // (4, 3) was put down as o and keeps that count; the x put on (4, 2) adds one.
    const auto& n = Cells[4][3].NeighbourCount;
    QCOMPARE((std::vector<int>{n[0], n[1], n[2]}), (std::vector<int>{3, 1, 0}));
}

// The stone on (4, 4) changes sides with each of the last three moves: x at the start, o after (5,
// 4), x after (5, 5) and o after (6, 4).
void BoardRulesTest::flipsInSeveralDirections() {
    NewGame();
    PlaceStone(5, 3, 0);
    PlaceStone(5, 4, 1);
    // One stone upwards, (5, 4), and one diagonally, (4, 4), closed by the x on (5, 3) and (3, 3).
    QCOMPARE(FlipScan(5, 5, 0, false), 2);
    PlaceStone(5, 5, 0);
    QCOMPARE(RowsOf(Picture(), 3, 3), (Rows{"---xxx--", "---oxx--", "-----x--"}));

    QCOMPARE(FlipScan(6, 4, 1, false), 2);
    PlaceStone(6, 4, 1);
    QCOMPARE(RowsOf(Picture(), 3, 3), (Rows{"---xxx--", "---oooo-", "-----x--"}));
}

void BoardRulesTest::stoneCountAndBalance() {
    LoadPicture({"xxx-", "-o--"});
    QCOMPARE(StoneCount(0), 3);
    QCOMPARE(StoneCount(1), 1);
    // The four empty squares are not counted as stones of a player.
    QCOMPARE(StoneCount(NoPlayer), 0);
    QCOMPARE(StoneBalance(0), 2);
    QCOMPARE(StoneBalance(1), -2);

    NewGame();
    QCOMPARE(StoneCount(0), 2);
    QCOMPARE(StoneCount(1), 2);
    QCOMPARE(StoneBalance(0), 0);
    QCOMPARE(StoneBalance(1), 0);
}

void BoardRulesTest::lastStoneDecidesTheWinner_data() {
    QTest::addColumn<Rows>("before");
    QTest::addColumn<TPoint>("square");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("winner");

    QTest::newRow("more stones win") << Rows{"xo", "x-"} << MakePoint(1, 1) << 0 << 0;
    // No row closes, so it stands 2 to 2 and the win goes to x, who did not put the last stone.
    QTest::newRow("even count goes to the other player")
        << Rows{"xo", "x-"} << MakePoint(1, 1) << 1 << 0;
    QTest::newRow("fewer stones lose") << Rows{"xxx-o"} << MakePoint(3, 0) << 1 << 0;
    // Before the flips it would be 3 to 3, which goes to x; the three x turned over make it 6 to 0
    // for o.
    QTest::newRow("flips count before the winner") << Rows{"oxxx-o"} << MakePoint(4, 0) << 1 << 1;
    QTest::newRow("board not yet full") << Rows{"x--o"} << MakePoint(1, 0) << 1 << 2;
    // An odd number of squares allows no tie: one stone decides.
    QTest::newRow("3 x 3, the last stone leads by one")
        << Rows{"xxo", "oxo", "xo-"} << MakePoint(2, 2) << 1 << 1;
    QTest::newRow("5 x 1, the other player leads by one")
        << Rows{"ooo-x"} << MakePoint(3, 0) << 0 << 1;
    // The tie rule again at full size: o puts the last stone without flipping anything, so 32 to
    // 32 goes to x.
    QTest::newRow("32 to 32 on the full board")
        << Rows{"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx",
                "oooooooo", "oooooooo", "oooooooo", "ooooooo-"}
        << MakePoint(7, 7) << 1 << 0;
}

void BoardRulesTest::lastStoneDecidesTheWinner() {
    QFETCH(Rows, before);
    QFETCH(TPoint, square);
    QFETCH(int, code);
    QFETCH(int, winner);

    LoadPicture(before);
    QCOMPARE(Game.Winner, NoPlayer);
    PlaceStone(square.X, square.Y, TStone(code));
    QCOMPARE(int(Game.Winner), winner);
}

void BoardRulesTest::moveTreeMatchesPlainRules() {
    NewGame();
    PlainBoard plain{};
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            // The braces above filled the cells with 0, which is the code of x, so each one has to
            // be set to empty.
            plain.cell[x][y] = 2;
        }
    }
    plain.cell[3][3] = plain.cell[4][4] = 0;
    plain.cell[4][3] = plain.cell[3][4] = 1;

    // Four first moves, each leaving the other player three answers. The
    // deeper totals are what the plain rule book counts; the walk checks
    // that the core agrees with it on every square of every position.
    const std::vector<std::int64_t> positions = {4, 12, 56, 244, 1396};
    std::vector<std::int64_t> perDepth(positions.size(), 0);
    std::string mismatch;
    // Walks five moves deep, one for each entry of positions. x begins, as in the core after
    // NewGame, and a mismatch names the square and depth in the failure message.
    QVERIFY2(WalkTree(plain, 0, int(positions.size()), perDepth, 0, mismatch), mismatch.c_str());
    QCOMPARE(perDepth, positions);
}

QTEST_APPLESS_MAIN(BoardRulesTest)
#include "test_board_rules.moc"
