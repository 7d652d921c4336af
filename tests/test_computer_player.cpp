// Tests of the computer player: the square scores, the choice among the
// squares close to the best, the rank sort it relies on, and whole games
// played by it.
//
// Positions are drawn as rows of "x" (player 0), "o" (player 1) and "-"
// (empty), the top row first.
#include "basis/random.h"
#include "basis/rank_sort.h"
#include "core/board.h"
#include "core/candidate_list.h"
#include "core/computer_player.h"
#include "core/position_text.h"
#include "core/rules.h"

#include "allocation_meter.h"
#include "game_snapshot.h"

#include "test_support.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

const Rows Opening = {
    "--------", "--------", "--------", "---xo---", "---ox---", "--------", "--------", "--------",
};

// The opening with one more x beside the corner (0, 0): that corner scores
// 49, exactly 50 below the best moves' 99, the other corners 50.
const Rows CornerBesideX = {
    "--------", "x-------", "--------", "---xo---", "---ox---", "--------", "--------", "--------",
};

const std::vector<TPoint> OpeningRuleOff = {{2, 4}, {3, 5}, {4, 2}, {5, 3},
                                            {0, 0}, {0, 7}, {7, 0}, {7, 7}};

void LoadPicture(const Rows& rows) {
    QVERIFY(LoadBoardText(Joined(rows)) == LoadResult::Loaded);
}

// ChooseMove ranks its candidates best first, equal scores in column-major
// order, and takes one number below their count as the position in that
// ranking. Replaying each seed's first number tells which square it must
// give; enough seeds reach every position.
void CheckDraws(TStone player, bool mustFlip, const std::vector<TPoint>& ranked) {
    std::vector<bool> reached(ranked.size(), false);
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SeedRandom(seed);
        const std::int32_t k = RandomBelow(std::int32_t(ranked.size()));
        SeedRandom(seed);
        const std::uint64_t taken = RandomNumbersTaken();
        QCOMPARE(ChooseMove(player, mustFlip), ranked[k]);
        QCOMPARE(RandomNumbersTaken(), taken + 1);
        reached[k] = true;
    }
    QVERIFY(std::find(reached.begin(), reached.end(), false) == reached.end());
}

// The rank sort as defined: each entry goes to the number of entries that
// beat it, moved on past the equal entries placed before it.
std::vector<TScoredSquare> RankSortedByDefinition(bool ascending, std::size_t n,
                                                  std::vector<TScoredSquare> items) {
    std::vector<std::size_t> rank(n, 0);
    std::vector<bool> taken(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const bool beaten =
                ascending ? items[i].Score > items[j].Score : items[i].Score < items[j].Score;
            rank[i] += beaten ? 1 : 0;
        }
    }
    const std::vector<TScoredSquare> copy = items;
    for (std::size_t k = 0; k < n; ++k) {
        while (taken[rank[k]]) {
            ++rank[k];
        }
        items[rank[k]] = copy[k];
        taken[rank[k]] = true;
    }
    return items;
}

} // namespace

class ComputerPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void evaluateSquare_data();
    void evaluateSquare();
    void crowdingCountsStonesAsPut();
    void chooseMove_data();
    void chooseMove();
    void fullBoardGivesNoMove_data();
    void fullBoardGivesNoMove();
    void rankSort_data();
    void rankSort();
    void rankSortMatchesItsDefinition();
    void rankSortOfManyRunsMatchesAStableSort();
    void wholeGamesKeepTheInvariants_data();
    void wholeGamesKeepTheInvariants();
    void scoresAgreeWithTheRuleBook();
    void ownFlipsScoreBeyond32Bits();
    void moveChoiceMemoryWithinItsBound_data();
    void moveChoiceMemoryWithinItsBound();
    void candidateListWorkInProportion_data();
    void candidateListWorkInProportion();
    void givenUpChoiceEndsWithinAFewSquares_data();
    void givenUpChoiceEndsWithinAFewSquares();
    void givenUpRankSortEndsSoon_data();
    void givenUpRankSortEndsSoon();
};

void ComputerPlayerTest::evaluateSquare_data() {
    QTest::addColumn<Rows>("picture");
    QTest::addColumn<TPoint>("square");
    QTest::addColumn<int>("player");
    QTest::addColumn<double>("score");

    QTest::newRow("own stone") << Opening << MakePoint(3, 3) << 0 << ExcludedScore;
    QTest::newRow("other's stone") << Opening << MakePoint(4, 3) << 0 << ExcludedScore;
    QTest::newRow("occupied, for o") << Opening << MakePoint(3, 3) << 1 << ExcludedScore;
    // One flip is 100, less the x stone beside the square.
    QTest::newRow("own flip") << Opening << MakePoint(2, 4) << 0 << 99.0;
    QTest::newRow("own flip, for o") << Opening << MakePoint(3, 2) << 1 << 99.0;
    // o would flip one x here: 15, less the x beside it.
    QTest::newRow("other's flip") << Opening << MakePoint(2, 3) << 0 << 14.0;
    QTest::newRow("crowded") << Opening << MakePoint(2, 2) << 0 << -1.0;
    QTest::newRow("corner") << Opening << MakePoint(0, 0) << 0 << 50.0;
    QTest::newRow("border") << Opening << MakePoint(0, 3) << 0 << 25.0;
    QTest::newRow("nothing at all") << Opening << MakePoint(1, 1) << 0 << 0.0;
    QTest::newRow("corner beside an own stone") << CornerBesideX << MakePoint(0, 0) << 0 << 49.0;
    // x flips the o to the right, o would flip the x below; corner 50, one x beside.
    QTest::newRow("own and other's flips")
        << Rows{"-ox", "x--", "o--"} << MakePoint(0, 0) << 0 << 164.0;
    QTest::newRow("one column: column bonus once")
        << Rows{"-", "-", "-"} << MakePoint(0, 1) << 0 << 25.0;
    QTest::newRow("one column, top square") << Rows{"-", "-", "-"} << MakePoint(0, 0) << 0 << 50.0;
    QTest::newRow("one row: row bonus once") << Rows{"---"} << MakePoint(1, 0) << 1 << 25.0;
}

void ComputerPlayerTest::evaluateSquare() {
    QFETCH(Rows, picture);
    QFETCH(TPoint, square);
    QFETCH(int, player);
    QFETCH(double, score);

    LoadPicture(picture);
    QCOMPARE(EvaluateSquare(MakePoint(square.X, square.Y), TStone(player)), score);
}

void ComputerPlayerTest::crowdingCountsStonesAsPut() {
    NewGame();
    PlaceStone(4, 2, 0); // flips (4, 3), which o put down
    // Beside (5, 2) x put one stone and o one, although both are x now.
    // For x: o would flip (4, 3) from there, 15, less 1. For o: one flip, less 1.
    QCOMPARE(EvaluateSquare(MakePoint(5, 2), 0), 14.0);
    QCOMPARE(EvaluateSquare(MakePoint(5, 2), 1), 99.0);
}

void ComputerPlayerTest::chooseMove_data() {
    QTest::addColumn<Rows>("picture");
    QTest::addColumn<int>("player");
    QTest::addColumn<bool>("mustFlip");
    QTest::addColumn<int>("winner");
    QTest::addColumn<std::vector<TPoint>>("ranked");

    QTest::newRow("opening, x, rule on")
        << Opening << 0 << true << 2 << std::vector<TPoint>{{2, 4}, {3, 5}, {4, 2}, {5, 3}};
    QTest::newRow("opening, o, rule on")
        << Opening << 1 << true << 2 << std::vector<TPoint>{{2, 3}, {3, 2}, {4, 5}, {5, 4}};
    // The corners score 50, within 50 of 99, and rank below the four moves.
    QTest::newRow("opening, x, rule off") << Opening << 0 << false << 2 << OpeningRuleOff;
    QTest::newRow("exactly 50 below the best is left out")
        << CornerBesideX << 0 << false << 2
        << std::vector<TPoint>{{2, 4}, {3, 5}, {4, 2}, {5, 3}, {0, 7}, {7, 0}, {7, 7}};
    // x can flip nothing, so every empty square is offered: corner (2, 2)
    // 49, corners (0, 2) and (2, 0) 48, the border squares 23.
    QTest::newRow("no flipping move: every empty square")
        << Rows{"xx-", "xx-", "---"} << 0 << true << 2
        << std::vector<TPoint>{{2, 2}, {0, 2}, {2, 0}, {1, 2}, {2, 1}};
    QTest::newRow("game over: every empty square") << Opening << 0 << true << 1 << OpeningRuleOff;
}

void ComputerPlayerTest::chooseMove() {
    QFETCH(Rows, picture);
    QFETCH(int, player);
    QFETCH(bool, mustFlip);
    QFETCH(int, winner);
    QFETCH(std::vector<TPoint>, ranked);

    LoadPicture(picture);
    Game.Winner = TStone(winner);
    const GameSnapshot before = Capture();
    CheckDraws(TStone(player), mustFlip, ranked);
    QVERIFY(Capture() == before);
}

void ComputerPlayerTest::fullBoardGivesNoMove_data() {
    QTest::addColumn<bool>("mustFlip");
    QTest::newRow("rule on") << true;
    QTest::newRow("rule off") << false;
}

void ComputerPlayerTest::fullBoardGivesNoMove() {
    QFETCH(bool, mustFlip);

    LoadPicture({"xo-", "oxo"});
    PlaceStone(2, 0, 0);
    QCOMPARE(Game.Winner, TStone{0});
    const std::uint64_t taken = RandomNumbersTaken();
    QCOMPARE(ChooseMove(Game.Player, mustFlip), NoMove);
    QCOMPARE(RandomNumbersTaken(), taken);
}

void ComputerPlayerTest::rankSort_data() {
    QTest::addColumn<std::vector<double>>("scores");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<int>("count");
    QTest::addColumn<std::vector<int>>("order");

    const std::vector<double> scores = {3, 1, 2, 1};
    QTest::newRow("ascending, ties in input order")
        << scores << true << 4 << std::vector<int>{1, 3, 2, 0};
    QTest::newRow("descending, ties in input order")
        << scores << false << 4 << std::vector<int>{0, 2, 1, 3};
    QTest::newRow("count above the length") << scores << true << 9 << std::vector<int>{1, 3, 2, 0};
    QTest::newRow("count below the length") << scores << true << 3 << std::vector<int>{1, 2, 0, 3};
    QTest::newRow("count 0") << scores << false << 0 << std::vector<int>{0, 1, 2, 3};
    QTest::newRow("empty") << std::vector<double>{} << true << 4 << std::vector<int>{};
}

void ComputerPlayerTest::rankSort() {
    QFETCH(std::vector<double>, scores);
    QFETCH(bool, ascending);
    QFETCH(int, count);
    QFETCH(std::vector<int>, order);

    std::vector<TScoredSquare> items;
    for (int i = 0; i < int(scores.size()); ++i) {
        items.push_back({i, scores[i]});
    }
    RankSort(ascending, count, items);
    std::vector<int> sorted;
    for (const TScoredSquare& item : items) {
        QCOMPARE(item.Score, scores[item.Index]);
        sorted.push_back(item.Index);
    }
    QCOMPARE(sorted, order);
}

void ComputerPlayerTest::rankSortMatchesItsDefinition() {
    const double scores[] = {ExcludedScore, -8, -1, 0, 14, 25, 49, 50, 99};
    std::mt19937 random(7);
    for (int trial = 0; trial < 400; ++trial) {
        // Few distinct scores, so that most entries tie with others.
        const auto size = std::size_t(random() % 40);
        std::vector<TScoredSquare> items;
        for (std::size_t i = 0; i < size; ++i) {
            items.push_back({std::int32_t(i), scores[random() % std::size(scores)]});
        }
        const bool ascending = trial % 2 == 0;
        const auto count = std::int32_t(random() % (size + 3));
        const std::vector<TScoredSquare> expected = RankSortedByDefinition(
            ascending, std::min<std::size_t>(std::size_t(count), size), items);
        RankSort(ascending, count, items);
        for (std::size_t i = 0; i < size; ++i) {
            QCOMPARE(items[i].Index, expected[i].Index);
        }
    }
}

// Lists longer than a run of the sort are sorted in runs and then merged.
// Scores of few values tie all over, so that every merge takes its first
// run's last entries before the second run's equal ones and runs out of the
// first run first; the entries past the count stay where they are.
void ComputerPlayerTest::rankSortOfManyRunsMatchesAStableSort() {
    constexpr std::size_t size = 3 * (std::size_t{1} << 16) + 1234;
    constexpr std::int32_t count = std::int32_t(size) - 5;
    std::mt19937 random(11);
    std::vector<TScoredSquare> input(size);
    for (std::size_t i = 0; i < size; ++i) {
        input[i] = {std::int32_t(i), double(random() % 100)};
    }
    for (const bool ascending : {true, false}) {
        std::vector<TScoredSquare> expected = input;
        std::stable_sort(expected.begin(), expected.begin() + count,
                         [ascending](const TScoredSquare& a, const TScoredSquare& b) {
                             return ascending ? a.Score < b.Score : a.Score > b.Score;
                         });
        std::vector<TScoredSquare> items = input;
        RankSort(ascending, count, items);
        for (std::size_t i = 0; i < size; ++i) {
            if (items[i].Index != expected[i].Index) {
                const std::string wrong = "entry " + std::to_string(i) + " of the " +
                                          (ascending ? "ascending" : "descending") + " sort is " +
                                          std::to_string(items[i].Index) + ", not " +
                                          std::to_string(expected[i].Index);
                QFAIL(wrong.c_str());
            }
        }
    }
}

void ComputerPlayerTest::wholeGamesKeepTheInvariants_data() {
    QTest::addColumn<std::uint32_t>("seed");
    for (std::uint32_t seed : {1u, 2u, 3u, 17u, 99u, 2024u, 31337u, 4000000000u}) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

void ComputerPlayerTest::wholeGamesKeepTheInvariants() {
    QFETCH(std::uint32_t, seed);

    SeedRandom(seed);
    NewGame();
    for (int move = 0; move < 60; ++move) {
        // No passing: the players alternate strictly, x first.
        const TStone c = Game.Player;
        QCOMPARE(c, TStone(move % 2));
        bool anyLegal = false;
        for (int i = 0; i < 64; ++i) {
            anyLegal = anyLegal || IsLegalMove(c, i / 8, i % 8);
        }

        const std::uint64_t taken = RandomNumbersTaken();
        const TPoint square = ChooseMove(c, Game.MustFlip);
        QCOMPARE(RandomNumbersTaken(), taken + 1);
        QVERIFY(OnBoard(square));
        QCOMPARE(Cells[square.X][square.Y].Color, NoPlayer);
        // A flipping move whenever there is one; otherwise the fallback's.
        QCOMPARE(IsLegalMove(c, square.X, square.Y), anyLegal);

        const std::int32_t flips = FlipScan(square.X, square.Y, c, false);
        const std::int32_t own = StoneCount(c);
        const std::int32_t theirs = StoneCount(Opponent(c));
        PlaceStone(square.X, square.Y, c);

        QCOMPARE(StoneCount(c), own + 1 + flips);
        QCOMPARE(StoneCount(Opponent(c)), theirs - flips);
        QCOMPARE(Game.Player, Opponent(c));
        QCOMPARE(Game.MoveCount, std::int32_t(Game.History.size()));
        QCOMPARE(Game.MoveCount, StoneCount(0) + StoneCount(1));
        QCOMPARE(Game.History.back(), square);
        // Stone i of the history was put by code i % 2, starting stones
        // included; the counters must agree with that, whatever flipped since.
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                std::array<std::int32_t, 3> put{};
                for (std::size_t i = 0; i < Game.History.size(); ++i) {
                    const TPoint& p = Game.History[i];
                    if (std::max(std::abs(p.X - x), std::abs(p.Y - y)) == 1) {
                        ++put[i % 2];
                    }
                }
                const auto& n = Cells[x][y].NeighbourCount;
                QCOMPARE((std::vector<int>{n[0], n[1], n[2]}),
                         (std::vector<int>{put[0], put[1], put[2]}));
            }
        }
        if (move < 59) {
            QCOMPARE(Game.Winner, NoPlayer);
        }
    }

    // o put the last stone and wins only with more stones than x.
    QCOMPARE(Game.Winner, TStone(StoneCount(1) > StoneCount(0) ? 1 : 0));
    const std::uint64_t taken = RandomNumbersTaken();
    QCOMPARE(ChooseMove(Game.Player, true), NoMove);
    QCOMPARE(RandomNumbersTaken(), taken);
}

// The move choice counts flips its own way, one walk per row for both
// players; on every empty square of random positions, with odd shapes and
// lone stones, it must agree with the rule book's FlipScan, and its
// exclusions with IsLegalMove.
void ComputerPlayerTest::scoresAgreeWithTheRuleBook() {
    std::mt19937 random(7);
    for (int board = 0; board < 40; ++board) {
        const int width = 1 + int(random() % 9);
        const int height = 1 + int(random() % 9);
        std::string text;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                text += "xo---"[random() % 5];
            }
            text += "\n";
        }
        QCOMPARE(LoadBoardText(text), LoadResult::Loaded);
        Game.MustFlip = board % 2 == 0;
        for (TStone p : {TStone{0}, TStone{1}}) {
            for (std::int32_t x = 0; x < BoardWidth; ++x) {
                for (std::int32_t y = 0; y < BoardHeight; ++y) {
                    if (Cells[x][y].Color != NoPlayer) {
                        continue;
                    }
                    const double border = (x == 0 || x == BoardWidth - 1 ? 25.0 : 0.0) +
                                          (y == 0 || y == BoardHeight - 1 ? 25.0 : 0.0);
                    const double expected = 100.0 * FlipScan(x, y, p, false) +
                                            15.0 * FlipScan(x, y, Opponent(p), false) + border -
                                            Cells[x][y].NeighbourCount[p];
                    QCOMPARE(EvaluateSquare(MakePoint(x, y), p), expected);
                    QCOMPARE(EvaluateSquare(MakePoint(x, y), p, true),
                             IsLegalMove(p, x, y) ? expected : ExcludedScore);
                }
            }
            // With the flag set, a square is offered exactly when IsLegalMove allows it.
            bool anyLegal = false;
            for (std::int32_t x = 0; x < BoardWidth; ++x) {
                for (std::int32_t y = 0; y < BoardHeight; ++y) {
                    anyLegal = anyLegal || IsLegalMove(p, x, y);
                }
            }
            for (std::uint32_t seed = 0; seed < 20 && anyLegal; ++seed) {
                SeedRandom(seed);
                const TPoint move = ChooseMove(p, true);
                QVERIFY(IsLegalMove(p, move.X, move.Y));
            }
        }
    }
}

void ComputerPlayerTest::ownFlipsScoreBeyond32Bits() {
    // One row: an empty corner, enough o stones that 100 points each pass
    // 2^31, then an x. Set up directly: a text of this size would only slow
    // the test down.
    constexpr std::int32_t run = 21'474'837;
    BoardWidth = run + 2;
    BoardHeight = 1;
    Cells.Resize(BoardWidth, BoardHeight);
    for (std::int32_t x = 0; x < BoardWidth; ++x) {
        InitCell(Cells[x][0]);
        Cells[x][0].Color = x == 0 ? NoPlayer : x == BoardWidth - 1 ? 0 : 1;
    }
    Cells[0][0].NeighbourCount = {0, 1, 0}; // as loading would count the o beside it
    QCOMPARE(EvaluateSquare(MakePoint(0, 0), 0), 100.0 * run + 50.0);
    NewGame();
}

// A board of one row makes every empty square a candidate: the row's ends
// score 50, the rest 25. Just past a power of two, the candidate list has
// nearly doubled its storage once more. With only x's stone on it nothing
// flips, so with the rule on the choice finds nothing and chooses again.
void ComputerPlayerTest::moveChoiceMemoryWithinItsBound_data() {
    QTest::addColumn<bool>("mustFlip");
    QTest::newRow("one choice") << false;
    QTest::newRow("a second choice") << true;
}

void ComputerPlayerTest::moveChoiceMemoryWithinItsBound() {
    QFETCH(bool, mustFlip);
    constexpr std::size_t squares = (std::size_t{1} << 16) + 2;
    QCOMPARE(LoadBoardText("x" + std::string(squares - 1, '-')), LoadResult::Loaded);
    Game.MustFlip = mustFlip;
    const std::size_t start = allocationmeter::Reset();
    const TPoint move = ChooseMove(1, mustFlip);
    const std::size_t peak = allocationmeter::PeakSince(start);
    NewGame();
    QVERIFY(move != NoMove);
    // At least the candidates' storage, nearly doubled: else the meter missed it.
    QVERIFY(peak >= 2 * squares * sizeof(TScoredSquare));
    QVERIFY2(peak <= squares * MoveChoiceBytesPerSquare(),
             (std::to_string(peak) + " bytes held at most").c_str());
}

// The list of candidates looks at each square a few times at most, however
// the scores come: all close to the best (the list only grows), the best
// rising slowly (squares fall out of reach one by one) or fast, or falling.
// Dropping on every square added would look at the whole list each time.
void ComputerPlayerTest::candidateListWorkInProportion_data() {
    QTest::addColumn<double>("step");
    QTest::addColumn<std::size_t>("kept");
    constexpr std::size_t squares = 20000;
    QTest::newRow("all equal") << 0.0 << squares;
    QTest::newRow("rising slowly") << 0.03 << std::size_t{1667};
    QTest::newRow("rising fast") << 30.0 << std::size_t{2};
    QTest::newRow("falling slowly") << -0.03 << std::size_t{1667};
}

void ComputerPlayerTest::candidateListWorkInProportion() {
    QFETCH(double, step);
    QFETCH(std::size_t, kept);
    constexpr std::int32_t squares = 20000;
    TWorkStop stop = TWorkStop::Never();
    TCandidateList list(stop);
    for (std::int32_t i = 0; i < squares; ++i) {
        list.Add(TScoredSquare{i, step * i});
    }
    QCOMPARE(list.Take().size(), kept);
    QVERIFY2(list.Examined() <= 4 * std::uint64_t{squares},
             (std::to_string(list.Examined()) + " entries looked at").c_str());
}

// A close must end the choice at once on every shape of board: on a board
// of one column, that column is the whole board. The stop comes after a
// thousand squares; the choice may score a few thousand more, not the rest.
void ComputerPlayerTest::givenUpChoiceEndsWithinAFewSquares_data() {
    QTest::addColumn<std::int32_t>("width");
    QTest::addColumn<std::int32_t>("height");
    QTest::addColumn<std::uint64_t>("stopAfter");
    QTest::newRow("one column") << 1 << 1'000'000 << std::uint64_t{1000};
    QTest::newRow("one row") << 1'000'000 << 1 << std::uint64_t{1000};
    QTest::newRow("square") << 1000 << 1000 << std::uint64_t{1000};
}

void ComputerPlayerTest::givenUpChoiceEndsWithinAFewSquares() {
    QFETCH(std::int32_t, width);
    QFETCH(std::int32_t, height);
    QFETCH(std::uint64_t, stopAfter);
    std::string text;
    for (std::int32_t y = 0; y < height; ++y) {
        text += std::string(std::size_t(width), '-') + "\r\n";
    }
    QCOMPARE(LoadBoardText(text), LoadResult::Loaded);
    std::uint64_t scoredWhenLastAsked = 0;
    TWorkStop stop([&](std::uint64_t scored) {
        scoredWhenLastAsked = scored;
        return scored >= stopAfter;
    });
    const std::uint64_t taken = RandomNumbersTaken();
    const TPoint move = ChooseMove(0, false, stop);
    NewGame();
    QCOMPARE(move, NoMove);
    QCOMPARE(RandomNumbersTaken(), taken);
    QVERIFY2(scoredWhenLastAsked >= stopAfter && scoredWhenLastAsked <= stopAfter + 8192,
             (std::to_string(scoredWhenLastAsked) + " units of work done").c_str());
}

// The sort of a million candidates gives up within a run or a piece of a
// merge: while its runs are sorted, or while they are merged.
void ComputerPlayerTest::givenUpRankSortEndsSoon_data() {
    QTest::addColumn<std::uint64_t>("stopAfter");
    QTest::newRow("first run") << std::uint64_t{1000};
    QTest::newRow("runs") << std::uint64_t{500'000};
    QTest::newRow("merges") << std::uint64_t{2'500'000};
}

void ComputerPlayerTest::givenUpRankSortEndsSoon() {
    QFETCH(std::uint64_t, stopAfter);
    std::mt19937 random(1);
    std::vector<TScoredSquare> items(1'000'000);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = {std::int32_t(i), double(random() % 2000)};
    }
    std::uint64_t doneWhenLastAsked = 0;
    TWorkStop stop([&](std::uint64_t done) {
        doneWhenLastAsked = done;
        return done >= stopAfter;
    });
    QVERIFY(!RankSort(false, std::int32_t(items.size()), items, stop));
    QVERIFY2(doneWhenLastAsked >= stopAfter && doneWhenLastAsked <= stopAfter + 70'000,
             (std::to_string(doneWhenLastAsked) + " units of work done").c_str());
}

QTEST_APPLESS_MAIN(ComputerPlayerTest)
#include "test_computer_player.moc"
