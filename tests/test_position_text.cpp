// Tests of the position text: writing a board as text, reading it back
// under the reader's rules, rebuilding the game state, refusing texts that
// hold no board, and writing text files safely.
#include "basis/text_file.h"
#include "core/board.h"
#include "core/position_text.h"
#include "core/rules.h"

#include "game_snapshot.h"

#include <QtTest>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

char* toString(LoadResult result) {
    const char* names[] = {"Loaded", "NoFile", "Unreadable", "NoBoard", "TooLarge"};
    return qstrdup(names[static_cast<int>(result)]);
}

namespace {

const QStringList Opening = {
    "--------", "--------", "--------", "---xo---", "---ox---", "--------", "--------", "--------",
};

// Keeps embedded NUL bytes, which a plain conversion from char* would cut.
template <std::size_t N> QByteArray Bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

std::string_view View(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

QByteArray TextOf(const QStringList& rows) {
    QByteArray text;
    for (const QString& row : rows) {
        text += row.toLatin1() + "\r\n";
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
std::optional<QStringList> RowsByTheRules(std::string_view text) {
    QStringList lines;
    QString line;
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines << line;
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c == 'x' || c == 'o' ? QLatin1Char(c) : QLatin1Char('-');
        }
    }
    if (!line.isEmpty()) {
        lines << line;
    }
    if (lines.isEmpty() || lines[0].isEmpty()) {
        return std::nullopt;
    }
    for (QString& row : lines) {
        if (row.size() < lines[0].size()) {
            return std::nullopt;
        }
        row.truncate(lines[0].size());
    }
    return lines;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not readable)");
}

void PutFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString lastError;

// WriteTextFile with overwriting, its error kept for the test's message.
bool WriteReporting(const QString& path, std::string_view text) {
    try {
        return WriteTextFile(path.toStdString(), text, true);
    } catch (const TextFileError& error) {
        lastError = QString::fromUtf8(error.what());
        return false;
    }
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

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
    void playerToMoveByCounts_data();
    void playerToMoveByCounts();
    void refusedTextLeavesANewGame_data();
    void refusedTextLeavesANewGame();
    void boardBeyondMemoryLeavesANewGame();
    void everyShortTextReadByTheRules();
    void loadBoardFromFile();
    void writeTextFileKeepsOrReplaces();
    void writeTextFileFailure_data();
    void writeTextFileFailure();
    void failedReplacementKeepsTheEarlierFile();
    void writeTextFileTakesTheLongestName();
    void writeTextFileThroughALink();
};

void PositionTextTest::newGameText() {
    NewGame();
    const std::string text = BoardText();
    QCOMPARE(text.size(), std::size_t(80));
    QCOMPARE(QByteArray::fromStdString(text), QByteArray("--------\r\n"
                                                         "--------\r\n"
                                                         "--------\r\n"
                                                         "---xo---\r\n"
                                                         "---ox---\r\n"
                                                         "--------\r\n"
                                                         "--------\r\n"
                                                         "--------\r\n"));
}

void PositionTextTest::roundTrip_data() {
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("8 by 8") << Opening;
    QTest::newRow("3 by 1") << QStringList{"xo-"};
    QTest::newRow("1 by 5") << QStringList{"x", "-", "o", "o", "-"};
    QTest::newRow("10 by 6") << QStringList{"x---------", "-o--------", "--xo------",
                                            "------ox--", "--------o-", "ooo------x"};
    QTest::newRow("2 by 7") << QStringList{"xo", "--", "o-", "-x", "xx", "oo", "-o"};
}

void PositionTextTest::roundTrip() {
    QFETCH(QStringList, rows);
    const auto width = std::int32_t(rows[0].size());
    const auto height = std::int32_t(rows.size());

    // Text to board to text: every character lands on its square.
    const QByteArray text = TextOf(rows);
    QCOMPARE(LoadBoardText(View(text)), LoadResult::Loaded);
    QCOMPARE(BoardWidth, width);
    QCOMPARE(BoardHeight, height);
    for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t y = 0; y < height; ++y) {
            const QChar symbol = rows[y][x];
            const TStone code = symbol == 'x' ? 0 : symbol == 'o' ? 1 : NoPlayer;
            QCOMPARE(Cells[x][y].Color, code);
        }
    }
    QCOMPARE(QByteArray::fromStdString(BoardText()), text);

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
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("rows");

    const QStringList two = {"xo-", "-ox"};
    QTest::newRow("CR LF") << Bytes("xo-\r\n-ox\r\n") << two;
    QTest::newRow("LF") << Bytes("xo-\n-ox\n") << two;
    QTest::newRow("CR") << Bytes("xo-\r-ox\r") << two;
    QTest::newRow("no line end after the last line") << Bytes("xo-\r\n-ox") << two;
    QTest::newRow("mixed") << Bytes("xo-\r-ox\n--x\r\n") << QStringList{"xo-", "-ox", "--x"};
    QTest::newRow("single line, three columns") << Bytes("xo-") << QStringList{"xo-"};
    QTest::newRow("NUL ends the text") << Bytes("xo-\r\n-ox\r\n\0oo-\r\n") << two;
    QTest::newRow("NUL within a line") << Bytes("xo\0-\r\n-o-\r\n") << QStringList{"xo"};
    QTest::newRow("only x and o are stones") << Bytes("XO 1-xo#\r\n") << QStringList{"-----xo-"};
    QTest::newRow("past the first line's length ignored")
        << Bytes("x-\r\noox\r\n-o-o") << QStringList{"x-", "oo", "-o"};
}

void PositionTextTest::reading() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, rows);

    QCOMPARE(LoadBoardText(View(text)), LoadResult::Loaded);
    QCOMPARE(Picture(), rows);
}

void PositionTextTest::loadingRebuildsTheState() {
    NewGame();
    Game.MustFlip = false;
    Game.Hint = MakePoint(1, 1);
    QCOMPARE(LoadBoardText("-xo\r\n"
                           "x--\r\n"),
             LoadResult::Loaded);

    // The stones column by column, nothing of the new game's four.
    QList<QPoint> history;
    for (const TPoint& p : Game.History) {
        history << QPoint(p.X, p.Y);
    }
    QCOMPARE(history, (QList<QPoint>{{0, 1}, {1, 0}, {2, 0}}));
    QCOMPARE(Game.MoveCount, 3);
    QCOMPARE(Game.Player, TStone{1});
    QCOMPARE(Game.Winner, NoPlayer);
    QCOMPARE(QPoint(Game.Hint.X, Game.Hint.Y), QPoint(-1, -1));
    QVERIFY(Game.MustFlip);

    // The neighbours present, empty ones under code 2: (x, o, empty).
    const QList<QList<int>> expected = {
        {2, 0, 1}, {1, 0, 2}, // column 0: (0, 0), (0, 1)
        {1, 1, 3}, {2, 1, 2}, // column 1
        {1, 0, 2}, {1, 1, 1}, // column 2
    };
    for (std::int32_t x = 0; x < 3; ++x) {
        for (std::int32_t y = 0; y < 2; ++y) {
            const auto& n = Cells[x][y].NeighbourCount;
            QCOMPARE((QList<int>{n[0], n[1], n[2]}), expected[x * 2 + y]);
        }
    }

    // Loading never ends the game, not even on a full board.
    QCOMPARE(LoadBoardText("xo\r\nox\r\n"), LoadResult::Loaded);
    QCOMPARE(Game.Winner, NoPlayer);
    QCOMPARE(Game.MoveCount, 4);
}

void PositionTextTest::playerToMoveByCounts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("player");

    QTest::newRow("more x") << Bytes("xx-\r\no--\r\n") << 1;
    QTest::newRow("as many x as o") << Bytes("xo-\r\n") << 0;
    QTest::newRow("fewer x") << Bytes("xoo\r\n") << 0;
    QTest::newRow("no stones") << Bytes("---\r\n") << 0;
}

void PositionTextTest::playerToMoveByCounts() {
    QFETCH(QByteArray, text);
    QFETCH(int, player);

    QCOMPARE(LoadBoardText(View(text)), LoadResult::Loaded);
    QCOMPARE(int(Game.Player), player);
}

void PositionTextTest::refusedTextLeavesANewGame_data() {
    QTest::addColumn<QByteArray>("text");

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
    QFETCH(QByteArray, text);

    const GameSnapshot fresh = FreshGame();
    QCOMPARE(LoadBoardText(View(text)), LoadResult::NoBoard);
    QVERIFY(Capture() == fresh);
    QCOMPARE(Picture(), Opening);
    QCOMPARE(Game.MoveCount, 4);
}

// A board whose cells do not fit in the memory the process may use is refused
// before anything of the new game changes; the address-space limit stands in
// for a machine that runs out of memory. The sanitizers reserve far more
// address space than any limit that would let the test run.
void PositionTextTest::boardBeyondMemoryLeavesANewGame() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer needs an unlimited address space");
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
    const LoadResult result = LoadBoardText(text);
    setrlimit(RLIMIT_AS, &saved);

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
        const std::optional<QStringList> rows = RowsByTheRules(text);
        const QByteArray shown = QByteArray::fromStdString(text).toPercentEncoding();
        if (!rows) {
            QVERIFY2(result == LoadResult::NoBoard && Capture() == fresh, shown);
        } else {
            const QString all = rows->join(QString());
            const auto xs = std::int32_t(all.count('x'));
            const auto os = std::int32_t(all.count('o'));
            QVERIFY2(result == LoadResult::Loaded && Picture() == *rows, shown);
            QVERIFY2(Game.MoveCount == xs + os && Game.Player == (xs > os ? 1 : 0), shown);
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
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const GameSnapshot fresh = FreshGame();

    QCOMPARE(LoadBoard(dir.filePath("fehlt.txt").toStdString()), LoadResult::NoFile);
    QVERIFY(Capture() == fresh);

    QVERIFY(QDir(dir.path()).mkdir("ordner"));
    FreshGame();
    QCOMPARE(LoadBoard(dir.filePath("ordner").toStdString()), LoadResult::Unreadable);
    QVERIFY(Capture() == fresh);

    const QByteArray text = Bytes("x---------\r\n"
                                  "-o--------\r\n"
                                  "--xo------\r\n"
                                  "------ox--\r\n"
                                  "--------o-\r\n"
                                  "ooo------x\r\n");
    const std::string file = dir.filePath("stellung.txt").toStdString();
    QVERIFY(WriteTextFile(file, View(text), true));
    NewGame();
    QCOMPARE(LoadBoard(file), LoadResult::Loaded);
    QCOMPARE(BoardWidth, 10);
    QCOMPARE(BoardHeight, 6);
    QCOMPARE(QByteArray::fromStdString(BoardText()), text);
}

void PositionTextTest::writeTextFileKeepsOrReplaces() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("stellung.txt");
    const std::string name = path.toStdString();

    // Byte for byte: NUL and line ends kept, nothing added at the end.
    const QByteArray first = Bytes("x\0o\r\nno line end");
    QVERIFY(WriteTextFile(name, View(first), false));
    QCOMPARE(FileBytes(path), first);

    QVERIFY(!WriteTextFile(name, "other", false));
    QCOMPARE(FileBytes(path), first);

    QVERIFY(WriteTextFile(name, "xo", true));
    QCOMPARE(FileBytes(path), QByteArray("xo"));

    QVERIFY(WriteTextFile(dir.filePath("neu.txt").toStdString(), "", true));
    QCOMPARE(FileBytes(dir.filePath("neu.txt")), QByteArray(""));
    QCOMPARE(Entries(dir.path()), (QStringList{"neu.txt", "stellung.txt"}));
}

void PositionTextTest::writeTextFileFailure_data() {
    QTest::addColumn<QString>("name");

    QTest::newRow("missing folder") << "fehlt/stellung.txt";
    QTest::newRow("folder part is a file") << "datei.txt/stellung.txt";
    QTest::newRow("name of a folder") << "ordner";
}

void PositionTextTest::writeTextFileFailure() {
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PutFile(dir.filePath("datei.txt"), "alt");
    QVERIFY(QDir(dir.path()).mkdir("ordner"));
    const QStringList before = Entries(dir.path());
    const std::string path = dir.filePath(name).toStdString();

    QString message;
    try {
        WriteTextFile(path, "xo\r\n", true);
    } catch (const TextFileError& error) {
        QCOMPARE(error.FileName(), path);
        message = QString::fromUtf8(error.what());
    }
    QVERIFY2(message.contains(QString::fromStdString(path)), qPrintable(message));
    QCOMPARE(Entries(dir.path()), before);
    QCOMPARE(FileBytes(dir.filePath("datei.txt")), QByteArray("alt"));
    QCOMPARE(Entries(dir.filePath("ordner")), QStringList());
}

void PositionTextTest::failedReplacementKeepsTheEarlierFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("stellung.txt");
    const QByteArray earlier = "xo\r\nox\r\n";
    PutFile(path, earlier);

    // A file size limit below the new text's length makes the write fail as
    // a full disk would, also for root. Nothing may be logged meanwhile.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 4;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const bool limited = setrlimit(RLIMIT_FSIZE, &tight) == 0;
    QString message = "(nothing thrown)";
    try {
        WriteTextFile(path.toStdString(), std::string(100, 'x'), true);
    } catch (const TextFileError& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = "(something else thrown)";
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(limited);
    QVERIFY2(message.contains(path), qPrintable(message));
    QCOMPARE(FileBytes(path), earlier);
    QCOMPARE(Entries(dir.path()), QStringList{"stellung.txt"});
}

void PositionTextTest::writeTextFileTakesTheLongestName() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const long longest = pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    QVERIFY(longest > 0);
    const QString path = dir.filePath(QString(int(longest), QLatin1Char('a')));
    PutFile(path, "alt");

    QVERIFY2(WriteReporting(path, "xo\r\n"), qPrintable(lastError));
    QCOMPARE(FileBytes(path), QByteArray("xo\r\n"));
}

void PositionTextTest::writeTextFileThroughALink() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath("stellung.txt");
    const QString link = dir.filePath("verweis.txt");
    PutFile(target, "alt");
    QVERIFY(QFile::link(target, link));

    // Writing under the link's name writes the file it names.
    QVERIFY2(WriteReporting(link, "xo\r\n"), qPrintable(lastError));
    QCOMPARE(FileBytes(target), QByteArray("xo\r\n"));
    QVERIFY(QFileInfo(link).isSymLink());
}

QTEST_APPLESS_MAIN(PositionTextTest)
#include "test_position_text.moc"
