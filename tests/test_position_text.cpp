// Tests of the position text: writing a board as text, reading it back
// under the reader's rules, rebuilding the game state, refusing texts that
// hold no board, and writing text files safely.
#include "basis/available_memory.h"
#include "core/board.h"
#include "core/position_text.h"
#include "core/rules.h"
#include "core/save_failure_text.h"
#include "files/file_reason.h"
#include "files/system_file.h"
#include "files/text_file.h"

#include "file_test_helpers.h"
#include "game_snapshot.h"
#include "ordinary_user.h"
#include "temp_folder.h"
#include "test_support.h"
#include "watchdog.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

char* toString(LoadResult result) {
    const char* names[] = {"Loaded", "NoFile", "Unreadable", "NoBoard", "TooLarge"};
    return TestText(names[static_cast<int>(result)]);
}

namespace {

const Rows Opening = {
    "--------", "--------", "--------", "---xo---", "---ox---", "--------", "--------", "--------",
};

// Keeps embedded NUL bytes, which a plain conversion from char* would cut.
template <std::size_t N> std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

std::string TextOf(const Rows& rows) {
    std::string text;
    for (const std::string& row : rows) {
        text += row + "\r\n";
    }
    return text;
}

// The state of a new game, taken after a game that differs from it in
// every respect, so that anything a refused load leaves behind shows.
GameSnapshot FreshGame() {
    NewGame();
    const GameSnapshot fresh = Capture();
    LoadBoardText("-ox\r\n");
    PlaceStone(0, 0, 0); // fills the board: x wins
    Game.MustFlip = false;
    Game.Hint = MakePoint(1, 0);
    return fresh;
}

// The reader's rules written out plainly: the rows of the board, or nothing
// when the text holds no board.
std::optional<Rows> RowsByTheRules(std::string_view text) {
    Rows lines;
    std::string line;
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c == 'x' || c == 'o' ? c : '-';
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    if (lines.empty() || lines[0].empty()) {
        return std::nullopt;
    }
    for (std::string& row : lines) {
        if (row.size() < lines[0].size()) {
            return std::nullopt;
        }
        row.resize(lines[0].size());
    }
    return lines;
}

// Percent-encodes every byte outside the printable ASCII letters and digits,
// so that a failing text shows in the test's message.
std::string Shown(std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
            (byte >= 'A' && byte <= 'Z') || c == '-') {
            shown += c;
        } else {
            shown += {'%', digits[byte >> 4], digits[byte & 15]};
        }
    }
    return shown;
}

// A fixed memory budget for one test; the system's report again afterwards.
class BudgetOf {
public:
    explicit BudgetOf(std::optional<std::uint64_t> bytes) {
        SetMemoryBudget([bytes] { return bytes; });
    }
    BudgetOf(const BudgetOf&) = delete;
    BudgetOf& operator=(const BudgetOf&) = delete;
    ~BudgetOf() { SetMemoryBudget({}); }
};

} // namespace

class PositionTextTest : public QObject {
    Q_OBJECT

private slots:
    void newGameText();
    void roundTrip_data();
    void roundTrip();
    void reading_data();
    void reading();
    void loadingRebuildsTheState();
    void givenUpReadingEndsSoon_data();
    void givenUpReadingEndsSoon();
    void playerToMoveByCounts_data();
    void playerToMoveByCounts();
    void refusedTextLeavesANewGame_data();
    void refusedTextLeavesANewGame();
    void boardBeyondMemoryLeavesANewGame();
    void everyShortTextReadByTheRules();
    void loadBoardFromFile();
    void writeTextFileKeepsOrReplaces();
    void savedOverAndLoadedBack();
    void fileNameBeyondAscii();
    void germanReasons_data();
    void germanReasons();
    void writeTextFileFailure_data();
    void writeTextFileFailure();
    void failedReplacementKeepsTheEarlierFile();
    void writeTextFileTakesTheLongestName();
    void writeTextFileThroughALink();
    void saveFailureMessage_data();
    void saveFailureMessage();
    void replacementKeepsThePermissions_data();
    void replacementKeepsThePermissions();
    void readOnlyFileRefused();
    void specialFileLoadsAsUnreadable_data();
    void specialFileLoadsAsUnreadable();
    void nullDeviceLoadsAsUnreadable();
    void savingOverASpecialFileRefused_data();
    void savingOverASpecialFileRefused();
    void boardBeyondTheBudgetRefused_data();
    void boardBeyondTheBudgetRefused();
    void fileBeyondTheBudgetRefused();
    void fileThatNeverEndsRefusedSoon();
    void availableMemoryFromMeminfo_data();
    void availableMemoryFromMeminfo();
    void roomUnderAControlGroupLimit_data();
    void roomUnderAControlGroupLimit();
    void availableMemoryFromTheSystemsFiles_data();
    void availableMemoryFromTheSystemsFiles();
};

void PositionTextTest::newGameText() {
    NewGame();
    const std::string text = BoardText();
    QCOMPARE(text.size(), std::size_t(80));
    QCOMPARE(text, std::string("--------\r\n"
                               "--------\r\n"
                               "--------\r\n"
                               "---xo---\r\n"
                               "---ox---\r\n"
                               "--------\r\n"
                               "--------\r\n"
                               "--------\r\n"));
}

void PositionTextTest::roundTrip_data() {
    QTest::addColumn<Rows>("rows");

    QTest::newRow("8 by 8") << Opening;
    QTest::newRow("3 by 1") << Rows{"xo-"};
    QTest::newRow("1 by 5") << Rows{"x", "-", "o", "o", "-"};
    QTest::newRow("10 by 6") << Rows{"x---------", "-o--------", "--xo------",
                                     "------ox--", "--------o-", "ooo------x"};
    QTest::newRow("2 by 7") << Rows{"xo", "--", "o-", "-x", "xx", "oo", "-o"};
}

void PositionTextTest::roundTrip() {
    QFETCH(Rows, rows);
    const auto width = std::int32_t(rows[0].size());
    const auto height = std::int32_t(rows.size());

    // Text to board to text: every character lands on its square.
    const std::string text = TextOf(rows);
    QCOMPARE(LoadBoardText(text), LoadResult::Loaded);
    QCOMPARE(BoardWidth, width);
    QCOMPARE(BoardHeight, height);
    for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t y = 0; y < height; ++y) {
            const char symbol = rows[std::size_t(y)][std::size_t(x)];
            const TStone code = symbol == 'x' ? 0 : symbol == 'o' ? 1 : NoPlayer;
            QCOMPARE(Cells[x][y].Color, code);
        }
    }
    QCOMPARE(BoardText(), text);

    // Board to text to board, from squares set directly.
    auto patternAt = [](std::int32_t x, std::int32_t y) { return TStone((2 * x + y) % 3); };
    for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t y = 0; y < height; ++y) {
            Cells[x][y].Color = patternAt(x, y);
        }
    }
    const std::string saved = BoardText();
    QCOMPARE(saved.size(), std::size_t(height) * std::size_t(width + 2));
    for (std::int32_t y = 0; y < height; ++y) {
        const std::size_t lineStart = std::size_t(y) * std::size_t(width + 2);
        for (std::int32_t x = 0; x < width; ++x) {
            QCOMPARE(saved[lineStart + std::size_t(x)], "xo-"[patternAt(x, y)]);
        }
        QCOMPARE(saved.substr(lineStart + std::size_t(width), 2), std::string("\r\n"));
    }
    QCOMPARE(LoadBoardText(saved), LoadResult::Loaded);
    for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t y = 0; y < height; ++y) {
            QCOMPARE(Cells[x][y].Color, patternAt(x, y));
        }
    }
}

void PositionTextTest::reading_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<Rows>("rows");

    const Rows two = {"xo-", "-ox"};
    QTest::newRow("CR LF") << Bytes("xo-\r\n-ox\r\n") << two;
    QTest::newRow("LF") << Bytes("xo-\n-ox\n") << two;
    QTest::newRow("CR") << Bytes("xo-\r-ox\r") << two;
    QTest::newRow("no line end after the last line") << Bytes("xo-\r\n-ox") << two;
    QTest::newRow("mixed") << Bytes("xo-\r-ox\n--x\r\n") << Rows{"xo-", "-ox", "--x"};
    QTest::newRow("single line, three columns") << Bytes("xo-") << Rows{"xo-"};
    QTest::newRow("NUL ends the text") << Bytes("xo-\r\n-ox\r\n\0oo-\r\n") << two;
    QTest::newRow("NUL within a line") << Bytes("xo\0-\r\n-o-\r\n") << Rows{"xo"};
    QTest::newRow("only x and o are stones") << Bytes("XO 1-xo#\r\n") << Rows{"-----xo-"};
    QTest::newRow("past the first line's length ignored")
        << Bytes("x-\r\noox\r\n-o-o") << Rows{"x-", "oo", "-o"};
}

void PositionTextTest::reading() {
    QFETCH(std::string, text);
    QFETCH(Rows, rows);

    QCOMPARE(LoadBoardText(text), LoadResult::Loaded);
    QCOMPARE(Picture(), rows);
}

// A close must end the reading of a loaded file at once on every shape of
// board. Boards of a million squares, one column or one row: each byte of
// their text scanned for its line ends counts as a unit of work, when the
// text is measured and again when its squares are read, and so does each
// square when the cells are made, read and their state derived. The stop
// comes in each of these in turn, in a line's scan too, which is the whole
// board on one row; the reading may go on for a piece of work more, not to
// the end of the step, and the game is not touched.
void PositionTextTest::givenUpReadingEndsSoon_data() {
    QTest::addColumn<bool>("oneRow");
    QTest::addColumn<std::uint64_t>("stopAfter");
    // One column, "x\n" or "-\n" a row: measured by 2 million units, made by
    // 1 million, read by 3 million, derived by 1 million.
    QTest::newRow("one column, measuring the text") << false << std::uint64_t{1000};
    QTest::newRow("one column, making the cells") << false << std::uint64_t{2'500'000};
    QTest::newRow("one column, reading the squares") << false << std::uint64_t{4'500'000};
    QTest::newRow("one column, deriving the state") << false << std::uint64_t{6'500'000};
    // One row: measured by 1 million units, made by 1 million, its line
    // found by 1 million and its squares read by 1 million, derived by 1
    // million.
    QTest::newRow("one row, measuring the text") << true << std::uint64_t{1000};
    QTest::newRow("one row, making the cells") << true << std::uint64_t{1'500'000};
    QTest::newRow("one row, finding the line to read") << true << std::uint64_t{2'500'000};
    QTest::newRow("one row, reading the squares") << true << std::uint64_t{3'500'000};
    QTest::newRow("one row, deriving the state") << true << std::uint64_t{4'500'000};
}

void PositionTextTest::givenUpReadingEndsSoon() {
    QFETCH(bool, oneRow);
    QFETCH(std::uint64_t, stopAfter);
    std::string text;
    for (int i = 0; i < 1'000'000; ++i) {
        text += i % 3 == 0 ? "x" : "-";
        text += oneRow ? "" : "\n";
    }
    NewGame();
    std::uint64_t doneWhenLastAsked = 0;
    TWorkStop stop([&](std::uint64_t done) {
        doneWhenLastAsked = done;
        return done >= stopAfter;
    });
    QVERIFY(!ReadBoardText(text, stop).has_value());
    QVERIFY2(doneWhenLastAsked >= stopAfter && doneWhenLastAsked <= stopAfter + 100'000,
             (std::to_string(doneWhenLastAsked) + " units of work done").c_str());
    QCOMPARE(BoardWidth, 8);
    QCOMPARE(Game.MoveCount, 4);
}

void PositionTextTest::loadingRebuildsTheState() {
    NewGame();
    Game.MustFlip = false;
    Game.Hint = MakePoint(1, 1);
    QCOMPARE(LoadBoardText("-xo\r\n"
                           "x--\r\n"),
             LoadResult::Loaded);

    // The stones column by column, nothing of the new game's four.
    QCOMPARE(Game.History, (std::vector<TPoint>{{0, 1}, {1, 0}, {2, 0}}));
    QCOMPARE(Game.MoveCount, 3);
    QCOMPARE(Game.Player, TStone{1});
    QCOMPARE(Game.Winner, NoPlayer);
    QCOMPARE(Game.Hint, MakePoint(-1, -1));
    QVERIFY(Game.MustFlip);

    // The neighbours present, empty ones under code 2: (x, o, empty).
    const std::vector<std::vector<int>> expected = {
        {2, 0, 1}, {1, 0, 2}, // column 0: (0, 0), (0, 1)
        {1, 1, 3}, {2, 1, 2}, // column 1
        {1, 0, 2}, {1, 1, 1}, // column 2
    };
    for (std::int32_t x = 0; x < 3; ++x) {
        for (std::int32_t y = 0; y < 2; ++y) {
            const auto& n = Cells[x][y].NeighbourCount;
            QCOMPARE((std::vector<int>{n[0], n[1], n[2]}), expected[std::size_t(x * 2 + y)]);
        }
    }

    // Loading never ends the game, not even on a full board.
    QCOMPARE(LoadBoardText("xo\r\nox\r\n"), LoadResult::Loaded);
    QCOMPARE(Game.Winner, NoPlayer);
    QCOMPARE(Game.MoveCount, 4);
}

void PositionTextTest::playerToMoveByCounts_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("player");

    QTest::newRow("more x") << Bytes("xx-\r\no--\r\n") << 1;
    QTest::newRow("as many x as o") << Bytes("xo-\r\n") << 0;
    QTest::newRow("fewer x") << Bytes("xoo\r\n") << 0;
    QTest::newRow("no stones") << Bytes("---\r\n") << 0;
}

void PositionTextTest::playerToMoveByCounts() {
    QFETCH(std::string, text);
    QFETCH(int, player);

    QCOMPARE(LoadBoardText(text), LoadResult::Loaded);
    QCOMPARE(int(Game.Player), player);
}

void PositionTextTest::refusedTextLeavesANewGame_data() {
    QTest::addColumn<std::string>("text");

    QTest::newRow("empty") << Bytes("");
    QTest::newRow("NUL first") << Bytes("\0xo\r\n");
    QTest::newRow("only a line end") << Bytes("\r\n");
    QTest::newRow("LF first") << Bytes("\nxo\n");
    QTest::newRow("CR LF first") << Bytes("\r\nxo\r\n");
    QTest::newRow("later line shorter") << Bytes("xo\r\nx\r\n");
    QTest::newRow("empty line inside") << Bytes("xo\r\n\r\nxo\r\n");
    QTest::newRow("LF then CR ends two lines") << Bytes("xo\n\rox\n");
}

void PositionTextTest::refusedTextLeavesANewGame() {
    QFETCH(std::string, text);

    const GameSnapshot fresh = FreshGame();
    QCOMPARE(LoadBoardText(text), LoadResult::NoBoard);
    QVERIFY(Capture() == fresh);
    QCOMPARE(Picture(), Opening);
    QCOMPARE(Game.MoveCount, 4);
}

// A board whose cells do not fit in the memory the process may use is refused
// before anything of the new game changes; the address-space limit stands in
// for a machine that runs out of memory. The sanitizers reserve far more
// address space than any limit that would let the test run, Windows has no
// such limit, and an emulator running the test may not pass it on.
void PositionTextTest::boardBeyondMemoryLeavesANewGame() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer needs an unlimited address space");
#elif defined(_WIN32)
    QSKIP("Windows sets no address-space limit on a running process");
#else
    const int side = 3000; // 9 MB of text, about 140 MB of cells
    std::string text;
    text.reserve(std::size_t(side) * (side + 1));
    for (int y = 0; y < side; ++y) {
        text.append(std::size_t(side), y % 2 == 0 ? 'x' : '-');
        text += '\n';
    }
    const GameSnapshot fresh = FreshGame();

    long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    QVERIFY(statm != nullptr && std::fscanf(statm, "%ld", &pages) == 1);
    std::fclose(statm);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (64u << 20);
    QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
    // 256 MB must now be out of reach, else the limit does not hold here.
    // The volatile keeps the compiler from leaving the allocation out.
    char* volatile probe = new (std::nothrow) char[256u << 20];
    const bool limitHolds = probe == nullptr;
    delete[] probe;
    const LoadResult result = limitHolds ? LoadBoardText(text) : LoadResult::Loaded;
    setrlimit(RLIMIT_AS, &saved);

    if (!limitHolds) {
        QSKIP("the address-space limit does not hold here (an emulator keeps it for itself)");
    }
    QCOMPARE(result, LoadResult::TooLarge);
    QVERIFY(Capture() == fresh);
#endif
}

void PositionTextTest::everyShortTextReadByTheRules() {
    // Every text of up to five characters from the ones the reader treats
    // specially: loaded by the rules or refused, and never read past its end.
    const char alphabet[] = {'x', 'o', '-', '\r', '\n', '\0'};
    const GameSnapshot fresh = FreshGame();
    std::string text;
    std::vector<int> digits;
    for (;;) {
        const LoadResult result = LoadBoardText(text);
        const std::optional<Rows> rows = RowsByTheRules(text);
        const std::string shown = Shown(text);
        if (!rows) {
            QVERIFY2(result == LoadResult::NoBoard && Capture() == fresh, shown.c_str());
        } else {
            std::int32_t xs = 0;
            std::int32_t os = 0;
            for (const std::string& row : *rows) {
                xs += std::int32_t(std::count(row.begin(), row.end(), 'x'));
                os += std::int32_t(std::count(row.begin(), row.end(), 'o'));
            }
            QVERIFY2(result == LoadResult::Loaded && Picture() == *rows, shown.c_str());
            QVERIFY2(Game.MoveCount == xs + os && Game.Player == (xs > os ? 1 : 0), shown.c_str());
        }

        // The next text, counting through the alphabet like digits.
        std::size_t i = 0;
        while (i < digits.size() && digits[i] == int(std::size(alphabet)) - 1) {
            digits[i] = 0;
            text[i] = alphabet[0];
            ++i;
        }
        if (i == digits.size()) {
            if (digits.size() == 5) {
                break;
            }
            digits.push_back(0);
            text.push_back(alphabet[0]);
        } else {
            text[i] = alphabet[++digits[i]];
        }
    }
}

void PositionTextTest::loadBoardFromFile() {
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const GameSnapshot fresh = FreshGame();

    QCOMPARE(LoadBoard(dir.Name("fehlt.txt")), LoadResult::NoFile);
    QVERIFY(Capture() == fresh);

    QVERIFY(fs::create_directory(dir.Item("ordner")));
    FreshGame();
    QCOMPARE(LoadBoard(dir.Name("ordner")), LoadResult::Unreadable);
    QVERIFY(Capture() == fresh);

    const std::string text = Bytes("x---------\r\n"
                                   "-o--------\r\n"
                                   "--xo------\r\n"
                                   "------ox--\r\n"
                                   "--------o-\r\n"
                                   "ooo------x\r\n");
    const std::string file = dir.Name("stellung.txt");
    QVERIFY(WriteTextFile(file, text, true).written);
    NewGame();
    QCOMPARE(LoadBoard(file), LoadResult::Loaded);
    QCOMPARE(BoardWidth, 10);
    QCOMPARE(BoardHeight, 6);
    QCOMPARE(BoardText(), text);
}

void PositionTextTest::writeTextFileKeepsOrReplaces() {
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path path = dir.Item("stellung.txt");
    const std::string name = dir.Name("stellung.txt");

    // Byte for byte: NUL and line ends kept, nothing added at the end.
    const std::string first = Bytes("x\0o\r\nno line end");
    QVERIFY(WriteTextFile(name, first, false).written);
    QCOMPARE(FileBytes(path), first);

    QVERIFY(!WriteTextFile(name, "other", false).written);
    QCOMPARE(FileBytes(path), first);

    QVERIFY(WriteTextFile(name, "xo", true).written);
    QCOMPARE(FileBytes(path), std::string("xo"));

    QVERIFY(WriteTextFile(dir.Name("neu.txt"), "", true).written);
    QCOMPARE(FileBytes(dir.Item("neu.txt")), std::string(""));
    QCOMPARE(Entries(dir.Path()), (std::vector<std::string>{"neu.txt", "stellung.txt"}));
}

// The save command's round trip: a position saved over the file of an
// earlier one, then loaded from it.
void PositionTextTest::savedOverAndLoadedBack() {
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const std::string name = dir.Name("stellung.txt");
    NewGame();
    QVERIFY(WriteTextFile(name, BoardText(), false).written);

    QCOMPARE(LoadBoardText("xo-\r\n-ox\r\n"), LoadResult::Loaded);
    PlaceStone(2, 0, 0);
    const std::string later = BoardText();
    QVERIFY2(WriteReporting(name, later), lastError.c_str());
    QCOMPARE(FileBytes(dir.Item("stellung.txt")), later);
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});

    NewGame();
    QCOMPARE(LoadBoard(name), LoadResult::Loaded);
    QCOMPARE(Picture(), (Rows{"xxx", "-ox"}));
    QCOMPARE(BoardText(), later);
}

// A name with letters beyond ASCII reaches the system as that name.
void PositionTextTest::fileNameBeyondAscii() {
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path path = dir.Path() / fs::path(u8"Stellung \u00E4\u00F6\u00FC\u00DF \u20AC.txt");
    const std::string name = NameOf(path);
    PutFile(path, "alt");

    QVERIFY(!WriteTextFile(name, "xo\r\n", false).written);
    QVERIFY2(WriteReporting(name, "xo\r\n"), lastError.c_str());
    QCOMPARE(FileBytes(path), std::string("xo\r\n"));
    QCOMPARE(ReadWholeFile(name).bytes, std::string("xo\r\n"));
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{NameOf(path.filename())});
    QVERIFY(FilePath(name) == path);
}

// The reasons a user may meet read in German, from the C library's numbers
// and from the system's own: on Windows its error codes, elsewhere the same
// numbers as the C library's. Others keep the system's text.
void PositionTextTest::germanReasons_data() {
    QTest::addColumn<bool>("system");
    QTest::addColumn<int>("value");
    QTest::addColumn<std::string>("text");

    const std::string denied = "Zugriff verweigert";
    const std::string notFound = "Datei oder Ordner nicht gefunden";
    const std::string notAFolder = "Ein Teil des Pfades ist kein Ordner";
    const std::string full = "Kein Platz mehr auf dem Datenträger";
    const std::string readOnly = "Der Datenträger ist schreibgeschützt";
    const std::string tooLong = "Der Dateiname ist zu lang";
    QTest::newRow("EACCES") << false << EACCES << denied;
    QTest::newRow("EPERM") << false << EPERM << denied;
    QTest::newRow("ENOENT") << false << ENOENT << notFound;
    QTest::newRow("ENOTDIR") << false << ENOTDIR << notAFolder;
    QTest::newRow("EISDIR") << false << EISDIR << std::string("Der Name bezeichnet einen Ordner");
    QTest::newRow("ENOSPC") << false << ENOSPC << full;
    QTest::newRow("EROFS") << false << EROFS << readOnly;
    QTest::newRow("ENAMETOOLONG") << false << ENAMETOOLONG << tooLong;
    QTest::newRow("EIO") << false << EIO << std::string("Ein-/Ausgabefehler");
    QTest::newRow("EDOM: the system's text")
        << false << EDOM << std::generic_category().message(EDOM);
#ifdef _WIN32
    QTest::newRow("ERROR_FILE_NOT_FOUND") << true << 2 << notFound;
    QTest::newRow("ERROR_PATH_NOT_FOUND") << true << 3 << notFound;
    QTest::newRow("ERROR_ACCESS_DENIED") << true << 5 << denied;
    QTest::newRow("ERROR_WRITE_PROTECT") << true << 19 << readOnly;
    QTest::newRow("ERROR_HANDLE_DISK_FULL") << true << 39 << full;
    QTest::newRow("ERROR_DISK_FULL") << true << 112 << full;
    QTest::newRow("ERROR_FILENAME_EXCED_RANGE") << true << 206 << tooLong;
    QTest::newRow("ERROR_DIRECTORY") << true << 267 << notAFolder;
    const std::string inUse = "Die Datei wird von einem anderen Programm verwendet";
    QTest::newRow("ERROR_SHARING_VIOLATION") << true << 32 << inUse;
    QTest::newRow("ERROR_LOCK_VIOLATION") << true << 33 << inUse;
    QTest::newRow("ERROR_INVALID_FUNCTION: the system's text")
        << true << 1 << std::system_category().message(1);
#else
    QTest::newRow("system ENOENT") << true << ENOENT << notFound;
    QTest::newRow("system EACCES") << true << EACCES << denied;
#endif
}

void PositionTextTest::germanReasons() {
    QFETCH(bool, system);
    QFETCH(int, value);
    QFETCH(std::string, text);

    const std::error_category& category = system ? std::system_category() : std::generic_category();
    QCOMPARE(GermanErrorText(std::error_code(value, category)), text);
}

void PositionTextTest::writeTextFileFailure_data() {
    QTest::addColumn<std::string>("name");

    QTest::newRow("missing folder") << std::string("fehlt/stellung.txt");
    QTest::newRow("folder part is a file") << std::string("datei.txt/stellung.txt");
    QTest::newRow("name of a folder") << std::string("ordner");
}

void PositionTextTest::writeTextFileFailure() {
    QFETCH(std::string, name);

    TempFolder dir;
    QVERIFY(dir.IsValid());
    PutFile(dir.Item("datei.txt"), "alt");
    QVERIFY(fs::create_directory(dir.Item("ordner")));
    const std::vector<std::string> before = Entries(dir.Path());
    const std::string path = dir.Name(name);

    const TextFileWrite saved = WriteTextFile(path, "xo\r\n", true);
    QVERIFY(!saved.written);
    QVERIFY(saved.reason);
    const std::string message = SaveFailureMessage(path, saved.reason);
    QVERIFY2(message.find(ShownFileName(path)) != std::string::npos, message.c_str());
    QCOMPARE(Entries(dir.Path()), before);
    QCOMPARE(FileBytes(dir.Item("datei.txt")), std::string("alt"));
    QCOMPARE(Entries(dir.Item("ordner")), std::vector<std::string>());
}

void PositionTextTest::failedReplacementKeepsTheEarlierFile() {
#ifdef _WIN32
    QSKIP("Windows has no file size limit for a process to set on itself");
#else
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const std::string path = dir.Name("stellung.txt");
    const std::string earlier = "xo\r\nox\r\n";
    PutFile(dir.Item("stellung.txt"), earlier);

    // A file size limit below the new text's length makes the write fail as
    // a full disk would, also for root. Nothing may be logged meanwhile.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 4;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const bool limited = setrlimit(RLIMIT_FSIZE, &tight) == 0;
    const TextFileWrite written = WriteTextFile(path, std::string(100, 'x'), true);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    const std::string message = SaveFailureMessage(path, written.reason);

    QVERIFY(limited);
    QVERIFY(written.reason);
    QVERIFY(!written.written);
    QVERIFY2(message.find(path) != std::string::npos, message.c_str());
    QCOMPARE(FileBytes(dir.Item("stellung.txt")), earlier);
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
#endif
}

void PositionTextTest::writeTextFileTakesTheLongestName() {
#ifdef _WIN32
    QSKIP("a name of the longest length passes the 260-character path limit of Windows here");
#else
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const long longest = pathconf(dir.Path().c_str(), _PC_NAME_MAX);
    QVERIFY(longest > 0);
    const std::string leaf(std::size_t(longest), 'a');
    PutFile(dir.Item(leaf), "alt");

    QVERIFY2(WriteReporting(dir.Name(leaf), "xo\r\n"), lastError.c_str());
    QCOMPARE(FileBytes(dir.Item(leaf)), std::string("xo\r\n"));
#endif
}

void PositionTextTest::writeTextFileThroughALink() {
#ifdef _WIN32
    QSKIP("symbolic links on Windows need a privilege that tests do not have");
#else
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const fs::path target = dir.Item("stellung.txt");
    const fs::path link = dir.Item("verweis.txt");
    PutFile(target, "alt");
    std::error_code linkError;
    fs::create_symlink(target, link, linkError);
    QVERIFY2(!linkError, linkError.message().c_str());

    // Writing under the link's name writes the file it names.
    QVERIFY2(WriteReporting(NameOf(link), "xo\r\n"), lastError.c_str());
    QCOMPARE(FileBytes(target), std::string("xo\r\n"));
    QVERIFY(fs::is_symlink(link));
#endif
}

void PositionTextTest::saveFailureMessage_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<std::string>("german");
    const std::vector<std::pair<int, const char*>> reasons = {
        {EACCES, "Zugriff verweigert"},
        {EPERM, "Zugriff verweigert"},
        {ENOENT, "Datei oder Ordner nicht gefunden"},
        {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
        {EISDIR, "Der Name bezeichnet einen Ordner"},
        {ENOSPC, "Kein Platz mehr auf dem Datenträger"},
#ifdef EDQUOT
        {EDQUOT, "Speicherkontingent überschritten"},
#endif
        {EROFS, "Der Datenträger ist schreibgeschützt"},
        {ENAMETOOLONG, "Der Dateiname ist zu lang"},
        {EIO, "Ein-/Ausgabefehler"},
        {ELOOP, "Zu viele symbolische Verknüpfungen im Pfad"},
#ifdef ETXTBSY
        {ETXTBSY, "Die Datei ist ein laufendes Programm"},
#endif
        {EFBIG, "Die Datei wäre größer, als das System erlaubt"},
        {EXDEV, "Die Datei liegt auf einem anderen Datenträger als ihr Ordner"},
        {ENXIO, "Kein Gerät oder Leser an der Gegenseite"},
        {ENODEV, "Das Gerät unterstützt dies nicht"},
        {EINVAL, "Der Dateiname oder der Vorgang ist hier ungültig"},
        {EMFILE, "Das Programm hat zu viele Dateien geöffnet"},
        {ENFILE, "Das System hat zu viele Dateien geöffnet"},
        {EBUSY, "Die Datei oder das Gerät ist belegt"},
        {EAGAIN, "Die Datei ist vorübergehend gesperrt; bitte später erneut versuchen"},
        {EINTR, "Der Vorgang wurde unterbrochen"},
        {EEXIST, "Die Datei besteht bereits"},
        {EMLINK, "Zu viele Verweise auf die Datei"},
        {ENOMEM, "Nicht genug Arbeitsspeicher"},
#ifdef EOVERFLOW
        {EOVERFLOW, "Die Datei ist zu groß für diesen Vorgang"},
#endif
        {EBADF, "Ungültiger Dateizugriff"},
#ifdef ESTALE
        {ESTALE, "Die Datei auf dem Netzlaufwerk ist nicht mehr gültig"},
#endif
#ifdef ETIMEDOUT
        {ETIMEDOUT, "Zeitüberschreitung beim Zugriff"},
#endif
#ifdef ENOLCK
        {ENOLCK, "Keine Dateisperre verfügbar"},
#endif
#ifdef ENOTSUP
        {ENOTSUP, "Der Vorgang wird hier nicht unterstützt"},
#endif
    };
    for (const auto& [reason, german] : reasons) {
        QTest::addRow("errno %d", reason) << reason << std::string(german);
    }
    QTest::newRow("not a regular file")
        << -1 << std::string("Das Ziel ist keine gewöhnliche Datei");
}

void PositionTextTest::saveFailureMessage() {
    QFETCH(int, reason);
    QFETCH(std::string, german);
    const std::error_code code = reason < 0 ? MakeErrorCode(FileProblem::NotRegularFile)
                                            : std::error_code(reason, std::generic_category());
    QCOMPARE(SaveFailureMessage("/tmp/stellung.txt", code),
             SavedMessage(ShownFileName("/tmp/stellung.txt"), german));
}

void PositionTextTest::replacementKeepsThePermissions_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("owner only") << 0600;
    QTest::newRow("group reads") << 0640;
    QTest::newRow("everybody reads") << 0644;
    QTest::newRow("group writes") << 0664;
}

void PositionTextTest::replacementKeepsThePermissions() {
#ifdef _WIN32
    QSKIP("Windows files have no permission bits to keep");
#else
    QFETCH(int, mode);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    PutFile(dir.Item("stellung.txt"), "alt");
    fs::permissions(dir.Item("stellung.txt"), fs::perms(mode));
    QVERIFY2(WriteReporting(dir.Name("stellung.txt"), "xo\r\n"), lastError.c_str());
    QCOMPARE(FileBytes(dir.Item("stellung.txt")), std::string("xo\r\n"));
    QCOMPARE(int(fs::status(dir.Item("stellung.txt")).permissions() & fs::perms::all), mode);
#endif
}

void PositionTextTest::readOnlyFileRefused() {
#ifdef _WIN32
    QSKIP("read-only files on Windows are covered by the system's own attribute, not modes");
#else
    // The user's own read-only file in the user's own folder: renaming a
    // replacement over it would succeed, so only asking the file refuses.
    TempFolder dir;
    QVERIFY(dir.IsValid());
    PutFile(dir.Item("stellung.txt"), "alt");
    fs::permissions(dir.Item("stellung.txt"), fs::perms(0444));
    if (geteuid() == 0) {
        QCOMPARE(chown(dir.Path().c_str(), Nobody, Nobody), 0);
        QCOMPARE(chown(dir.Item("stellung.txt").c_str(), Nobody, Nobody), 0);
    }
    const std::string name = dir.Name("stellung.txt");
    QCOMPARE(AsOrdinaryUser([&] { return SaveMessage(name, "xo\r\n"); }),
             SavedMessage(name, "Zugriff verweigert"));
    QCOMPARE(FileBytes(dir.Item("stellung.txt")), std::string("alt"));
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"stellung.txt"});
#endif
}

// Only regular files are read: a pipe could wait for a writer forever, a
// device never end. Each loads as an unreadable file, at once.
void PositionTextTest::specialFileLoadsAsUnreadable_data() {
    QTest::addColumn<std::string>("kind");
    QTest::newRow("pipe without a writer") << std::string("pipe");
    QTest::newRow("pipe whose writer stays") << std::string("pipe with writer");
    QTest::newRow("/dev/zero") << std::string("/dev/zero");
    QTest::newRow("/dev/urandom") << std::string("/dev/urandom");
}

void PositionTextTest::specialFileLoadsAsUnreadable() {
#ifdef _WIN32
    QSKIP("Windows has no named pipes or devices in its file folders");
#else
    QFETCH(std::string, kind);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    std::string name = kind;
    int writer = -1;
    if (kind.rfind("pipe", 0) == 0) {
        name = dir.Name("rohr");
        QCOMPARE(mkfifo(name.c_str(), 0600), 0);
        if (kind == "pipe with writer") {
            // Read and write: the open needs no partner, and the end stays open.
            writer = open(name.c_str(), O_RDWR | O_NONBLOCK);
            QVERIFY(writer >= 0);
            QCOMPARE(write(writer, "xo\n", 3), ssize_t(3));
        }
    }
    const GameSnapshot fresh = FreshGame();
    LoadResult result = LoadResult::Loaded;
    {
        Watchdog watchdog(kind.c_str());
        result = LoadBoard(name);
    }
    if (writer >= 0) {
        close(writer);
    }
    QCOMPARE(result, LoadResult::Unreadable);
    QVERIFY(Capture() == fresh);
#endif
}

// The null device reads as an empty file; it is still no position file. On
// Windows its name, like CON or PRN, opens the device from any folder, and
// whether the system reports such a name as existing depends on its version.
void PositionTextTest::nullDeviceLoadsAsUnreadable() {
#ifdef _WIN32
    const std::string name = "NUL";
#else
    const std::string name = "/dev/null";
#endif
    const GameSnapshot fresh = FreshGame();
    const LoadResult result = LoadBoard(name);
    QVERIFY2(result == LoadResult::Unreadable || result == LoadResult::NoFile,
             std::to_string(static_cast<int>(result)).c_str());
    QVERIFY(Capture() == fresh);
}

// A pipe or a device node stays what it is; saving onto it is refused
// without waiting for a reader.
void PositionTextTest::savingOverASpecialFileRefused_data() {
    QTest::addColumn<bool>("device");
    QTest::newRow("pipe") << false;
    QTest::newRow("device node") << true;
}

void PositionTextTest::savingOverASpecialFileRefused() {
#ifdef _WIN32
    QSKIP("Windows has no named pipes or devices in its file folders");
#else
    QFETCH(bool, device);
    TempFolder dir;
    QVERIFY(dir.IsValid());
    const std::string name = dir.Name("knoten");
    if (device) {
        if (geteuid() != 0) {
            QSKIP("only root may make a device node");
        }
        // The null device's numbers: harmless even if it were written.
        QCOMPARE(mknod(name.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    } else {
        QCOMPARE(mkfifo(name.c_str(), 0666), 0);
    }
    std::string message;
    {
        Watchdog watchdog("saving over a special file");
        message = SaveMessage(name, "xo\r\n");
    }
    QCOMPARE(message, SavedMessage(name, "Das Ziel ist keine gewöhnliche Datei"));
    const fs::file_status status = fs::symlink_status(dir.Item("knoten"));
    QVERIFY(device ? fs::is_character_file(status) : fs::is_fifo(status));
    QCOMPARE(Entries(dir.Path()), std::vector<std::string>{"knoten"});
#endif
}

// The budget is injected, so a modest board is refused the same way a
// huge one is on a machine without the memory for it.
void PositionTextTest::boardBeyondTheBudgetRefused_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::int64_t>("spare");
    QTest::addColumn<bool>("loads");
    const std::string tenByTen = TextOf(Rows(10, "xo--------"));
    QTest::newRow("10 x 10, budget just enough") << tenByTen << std::int64_t(0) << true;
    QTest::newRow("10 x 10, one byte short") << tenByTen << std::int64_t(-1) << false;
    QTest::newRow("10 x 10, half of it") << tenByTen << std::int64_t(-800) << false;
    QTest::newRow("3 x 1, room to spare") << std::string("xo-") << std::int64_t(1000) << true;
}

void PositionTextTest::boardBeyondTheBudgetRefused() {
    QFETCH(std::string, text);
    QFETCH(std::int64_t, spare);
    QFETCH(bool, loads);
    const std::optional<Rows> rows = RowsByTheRules(text);
    QVERIFY(rows.has_value());
    const std::int64_t need =
        std::int64_t(BoardMemoryNeed(std::int64_t((*rows)[0].size()), std::int64_t(rows->size())));
    // The cell, its history entry and the computer's tables at the least.
    QVERIFY(need >= std::int64_t(rows->size() * (*rows)[0].size() * sizeof(TCell)) * 2);
    const GameSnapshot fresh = FreshGame();
    BudgetOf budget(std::uint64_t(need + spare));
    const LoadResult result = LoadBoardText(text);
    if (loads) {
        QCOMPARE(result, LoadResult::Loaded);
        QCOMPARE(Picture(), *rows);
    } else {
        QCOMPARE(result, LoadResult::TooLarge);
        QVERIFY(Capture() == fresh);
    }
}

// A file that reports no size and never ends, /proc/self/pagemap: with no
// bound of memory known, it is read only as far as a board a person could
// play and then refused, long before a stop that only ends a reading that
// would otherwise go on. The file takes only reads of whole 8-byte entries,
// so the last read, of one byte past the limit, may be refused as well.
void PositionTextTest::fileThatNeverEndsRefusedSoon() {
#ifndef __linux__
    QSKIP("only Linux has /proc files that report no size");
#else
    const std::string name = "/proc/self/pagemap";
    std::error_code error;
    char entry[8];
    const int probe = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    const bool readable = probe >= 0 && read(probe, entry, sizeof entry) == sizeof entry;
    close(probe);
    if (std::filesystem::file_size(name, error) != 0 || error || !readable) {
        QSKIP("/proc/self/pagemap cannot be read here, or reports a size");
    }
    BudgetOf unknown(std::nullopt);
    std::uint64_t readWhenLastAsked = 0;
    TWorkStop stop([&](std::uint64_t read) {
        readWhenLastAsked = read;
        return read > 4 * UnreportedTextLimit;
    });
    const std::optional<TReadBoard> board = ReadBoard(name, stop);
    const std::string read = std::to_string(readWhenLastAsked) + " bytes read";
    QVERIFY2(board.has_value(), read.c_str());
    QVERIFY(board->result == LoadResult::TooLarge || board->result == LoadResult::Unreadable);
    QVERIFY2(readWhenLastAsked <= UnreportedTextLimit &&
                 readWhenLastAsked + 65536 >= UnreportedTextLimit,
             read.c_str());
#endif
}

// A file larger than the budget is not even read.
void PositionTextTest::fileBeyondTheBudgetRefused() {
    TempFolder dir;
    QVERIFY(dir.IsValid());
    // The NUL ends the text: a small board in a large file.
    PutFile(dir.Item("gross.txt"), "xo\r\n" + std::string(5000, '\0'));
    const GameSnapshot fresh = FreshGame();
    {
        BudgetOf budget(std::uint64_t(4000));
        QCOMPARE(LoadBoard(dir.Name("gross.txt")), LoadResult::TooLarge);
        QVERIFY(Capture() == fresh);
    }
    {
        BudgetOf budget(std::uint64_t(6000));
        QCOMPARE(LoadBoard(dir.Name("gross.txt")), LoadResult::Loaded);
        QCOMPARE(Picture(), Rows{"xo"});
    }
    {
        BudgetOf unknown(std::nullopt);
        QCOMPARE(LoadBoard(dir.Name("gross.txt")), LoadResult::Loaded);
    }
}

void PositionTextTest::availableMemoryFromMeminfo_data() {
    QTest::addColumn<std::string>("meminfo");
    QTest::addColumn<std::int64_t>("bytes");
    QTest::newRow("usual") << std::string("MemTotal:       32768000 kB\n"
                                          "MemFree:         1000000 kB\n"
                                          "MemAvailable:   23850060 kB\n"
                                          "Buffers:          100000 kB\n")
                           << std::int64_t(23850060) * 1024;
    QTest::newRow("first line") << std::string("MemAvailable: 4 kB\n") << std::int64_t(4096);
    QTest::newRow("only as part of another key")
        << std::string("XMemAvailable: 4 kB\n") << std::int64_t(-1);
    QTest::newRow("missing (old kernels)")
        << std::string("MemTotal: 1000 kB\nMemFree: 500 kB\n") << std::int64_t(-1);
    QTest::newRow("no number") << std::string("MemAvailable: kB\n") << std::int64_t(-1);
}

void PositionTextTest::availableMemoryFromMeminfo() {
    QFETCH(std::string, meminfo);
    QFETCH(std::int64_t, bytes);
    const std::optional<std::uint64_t> found = MemAvailableFromMeminfo(meminfo);
    QCOMPARE(found ? std::int64_t(*found) : std::int64_t(-1), bytes);
}

void PositionTextTest::roomUnderAControlGroupLimit_data() {
    QTest::addColumn<std::string>("limit");
    QTest::addColumn<std::string>("usage");
    QTest::addColumn<std::int64_t>("room");
    QTest::newRow("v2 limit") << std::string("536870912\n") << std::string("100000000\n")
                              << std::int64_t(436870912);
    QTest::newRow("v2 without limit")
        << std::string("max\n") << std::string("100000000\n") << std::int64_t(-1);
    QTest::newRow("v1 without limit")
        << std::string("9223372036854771712\n") << std::string("1114177536\n") << std::int64_t(-1);
    QTest::newRow("usage above the limit")
        << std::string("1000\n") << std::string("2000\n") << std::int64_t(0);
    QTest::newRow("usage unreadable")
        << std::string("1000\n") << std::string("") << std::int64_t(-1);
}

void PositionTextTest::roomUnderAControlGroupLimit() {
    QFETCH(std::string, limit);
    QFETCH(std::string, usage);
    QFETCH(std::int64_t, room);
    const std::optional<std::uint64_t> found = RoomUnderLimit(limit, usage);
    QCOMPARE(found ? std::int64_t(*found) : std::int64_t(-1), room);
}

// The reader on a prepared copy of the system's files: /proc/meminfo,
// /proc/self/cgroup and the control group folders. Each entry of files is
// "path=content" below the copy's root.
void PositionTextTest::availableMemoryFromTheSystemsFiles_data() {
    QTest::addColumn<Rows>("files");
    QTest::addColumn<std::int64_t>("bytes");
    const std::string meminfo = "proc/meminfo=MemTotal: 4000000 kB\nMemAvailable: 1000000 kB\n";
    const std::int64_t physical = std::int64_t(1000000) * 1024;
    const std::string v2 = "sys/fs/cgroup/";
    QTest::newRow("no control group") << Rows{meminfo} << physical;
    QTest::newRow("nothing to read") << Rows{} << std::int64_t(-1);
    QTest::newRow("v2 limit below the memory") << Rows{meminfo,
                                                       "proc/self/cgroup=0::/app\n",
                                                       v2 + "memory.max=max\n",
                                                       v2 + "memory.current=5000000\n",
                                                       v2 + "app/memory.max=600000\n",
                                                       v2 + "app/memory.current=100000\n"}
                                               << std::int64_t(500000);
    QTest::newRow("v2, a parent's limit tighter") << Rows{meminfo,
                                                          "proc/self/cgroup=0::/a/b\n",
                                                          v2 + "a/b/memory.max=max\n",
                                                          v2 + "a/b/memory.current=100\n",
                                                          v2 + "a/memory.max=300000\n",
                                                          v2 + "a/memory.current=100000\n"}
                                                  << std::int64_t(200000);
    QTest::newRow("v2 without limit")
        << Rows{meminfo, "proc/self/cgroup=0::/app\n", v2 + "app/memory.max=max\n",
                v2 + "app/memory.current=100000\n"}
        << physical;
    QTest::newRow("hybrid: other hierarchies listed first")
        << Rows{meminfo,
                "proc/self/cgroup=9:name=systemd:/\n4:cpu,cpuacct:/\n0::/app\n",
                v2 + "memory.max=max\n",
                v2 + "memory.current=100\n",
                v2 + "app/memory.max=700000\n",
                v2 + "app/memory.current=100000\n"}
        << std::int64_t(600000);
    QTest::newRow("v1 memory controller")
        << Rows{meminfo, "proc/self/cgroup=5:pids:/other\n4:memory:/grp\n0::/\n",
                v2 + "memory/grp/memory.limit_in_bytes=400000\n",
                v2 + "memory/grp/memory.usage_in_bytes=100000\n"}
        << std::int64_t(300000);
    QTest::newRow("group not visible: the mount is the group")
        << Rows{meminfo, "proc/self/cgroup=0::/hidden/path\n", v2 + "memory.max=800000\n",
                v2 + "memory.current=100000\n"}
        << std::int64_t(700000);
}

void PositionTextTest::availableMemoryFromTheSystemsFiles() {
#ifdef _WIN32
    QSKIP("Windows reports its memory through a call, not through files");
#else
    QFETCH(Rows, files);
    QFETCH(std::int64_t, bytes);
    TempFolder root;
    QVERIFY(root.IsValid());
    for (const std::string& file : files) {
        const std::size_t equals = file.find('=');
        const fs::path path = root.Item(file.substr(0, equals));
        fs::create_directories(path.parent_path());
        PutFile(path, file.substr(equals + 1));
    }
    const std::optional<std::uint64_t> found = AvailableMemoryBelow(root.Path().string());
    QCOMPARE(found ? std::int64_t(*found) : std::int64_t(-1), bytes);
#endif
}

QTEST_APPLESS_MAIN(PositionTextTest)
#include "test_position_text.moc"
