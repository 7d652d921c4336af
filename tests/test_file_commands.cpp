// The ways to reach the hidden file commands: Shift held as the "Spiel" menu
// opens, a file dropped onto the window, and the folder the dialogs open in.
#include "core/board.h"
#include "core/rules.h"
#include "ui/window/dialog_folder.h"
#include "ui/window/unit1.h"

#include "ordinary_user.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// Three columns, two rows, more "x" than "o": player 1 moves after loading.
constexpr char SmallBoard[] = "xx-\r\n-o-\r\n";

// Cells is indexed by column, then row: "x" at the start of the first line is player 0 at [0][0],
// and "o" in the second line is player 1 at [1][1].
bool SmallBoardLoaded() {
    return BoardWidth == 3 && BoardHeight == 2 && Cells[0][0].Color == 0 &&
           Cells[1][1].Color == 1 && Cells[2][1].Color == NoPlayer && Game.Player == 1;
}

// A new game already counts four moves, one for each stone it starts with.
bool OpeningBoard() {
    return BoardWidth == 8 && BoardHeight == 8 && Game.MoveCount == 4;
}

} // namespace

class TestFileCommands : public QObject, WindowFixture {
    Q_OBJECT

private:
    // Opens the "Spiel" menu, Shift held or not, as the user would.
    void OpenGameMenu(bool withShift) {
        if (withShift) {
            QTest::keyPress(form.get(), Qt::Key_Shift, Qt::ShiftModifier);
        }
        // popup returns at once, unlike exec, so the test can go on while the menu is open.
        form->Gomoku1->popup(form->mapToGlobal(QPoint(0, 0)));
        // In a helper a failed check leaves only the helper: the test is marked as failed, but its
        // body runs on.
        QVERIFY(QTest::qWaitForWindowExposed(form->Gomoku1));
        // Shift is let go while the menu is still open, so the checks that follow also show that
        // the entries stay until the menu closes.
        if (withShift) {
            QTest::keyRelease(form.get(), Qt::Key_Shift, Qt::NoModifier);
        }
    }

    // The events keep a pointer to data, which is enough because sendEvent delivers them before it
    // returns.
    void Drop(QMimeData& data, bool expectAccepted) {
        const QPoint middle = form->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QCOMPARE(enter.isAccepted(), expectAccepted);
        // The drop follows even when the enter event was refused as expected, so that the drop
        // itself is also shown to leave the game alone.
        QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
    }

private slots:
    // Qt Test calls init and cleanup around every data row, so no row sees the window of another.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void shiftRevealsTheEntriesWhileTheMenuIsOpen_data() {
        QTest::addColumn<bool>("withShift");
        QTest::newRow("Shift held") << true;
        QTest::newRow("no Shift") << false;
    }
    void shiftRevealsTheEntriesWhileTheMenuIsOpen() {
        QFETCH(bool, withShift);
        OpenGameMenu(withShift);
        QCOMPARE(form->Laden1->isVisible(), withShift);
        QCOMPARE(form->Speichern1->isVisible(), withShift);
        // A menu gives an invalid rectangle for an entry it does not lay out, so this checks the
        // menu's layout besides the action's own flag.
        QCOMPARE(form->Gomoku1->actionGeometry(form->Laden1).isValid(), withShift);

        form->Gomoku1->hide();
        QVERIFY(!form->Laden1->isVisible());
        QVERIFY(!form->Speichern1->isVisible());
    }

    // The entry is hidden again as the menu closes on the click, yet its
    // command still runs.
    void revealedEntryRunsWhenChosen() {
        OpenGameMenu(true);
        chosenFile.reset();
        // Clicks where the entry is drawn, which needs the menu open and laid out.
        QTest::mouseClick(form->Gomoku1, Qt::LeftButton, {},
                          form->Gomoku1->actionGeometry(form->Speichern1).center());
        // Waits with events running, as the command need not have run when the click returns.
        QTRY_COMPARE(dialogsShown, 1);
        QTRY_VERIFY(!form->Speichern1->isVisible());
        QVERIFY(!form->Laden1->isVisible());
    }

    void droppedFileLoads() {
        QTemporaryDir folder;
        const QString path = WriteFile(folder, "stellung.txt", SmallBoard);
        QVERIFY(!path.isEmpty());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        Drop(data, true);
        QVERIFY(SmallBoardLoaded());
        QCOMPARE(form->labelZuege->text(), QString::number(Game.MoveCount));
        QCOMPARE(dialogsShown, 0);
    }

    // Only one local file is taken; anything else leaves the game alone.
    void otherDropsAreRefused_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        // The folder is gone once this function returns. The rows need only the form of the
        // address, as these drops are refused without a look at a file.
        QTemporaryDir folder;
        const QUrl file = QUrl::fromLocalFile(folder.filePath("a.txt"));
        QTest::newRow("two files") << QList<QUrl>{file, file} << QString();
        QTest::newRow("a web address")
            << QList<QUrl>{QUrl("https://example.org/a.txt")} << QString();
        // The text is itself a valid board, so it is refused for coming as text and not for what
        // it says.
        QTest::newRow("plain text") << QList<QUrl>{} << QStringLiteral("xx-\r\n-o-\r\n");
    }
    void otherDropsAreRefused() {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        // A stone beyond the opening makes a new game visible: had the drop started one, both the
        // move count and this square would differ.
        PlaceStone(4, 2, Game.Player);
        const std::int32_t moves = Game.MoveCount;
        QMimeData data;
        // Empty values are not set, so that each row offers only its own kind of data.
        if (!urls.isEmpty()) {
            data.setUrls(urls);
        }
        if (!text.isEmpty()) {
            data.setText(text);
        }
        Drop(data, false);
        QCOMPARE(Game.MoveCount, moves);
        QCOMPARE(Cells[4][2].Color, TStone{0});
    }

    // A dropped name that is no readable board gives a new game, as "Laden" does.
    void droppedMissingFileGivesNewGame() {
        // Moves the game away from the opening, without which the last check would hold even if
        // the drop did nothing.
        PlaceStone(4, 2, Game.Player);
        QTemporaryDir folder;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder.filePath("gibt-es-nicht"))});
        // The drop is accepted although the file is missing: the address decides that, and the
        // file is tried only afterwards.
        Drop(data, true);
        QVERIFY(OpeningBoard());
    }

    void dialogFolderRule_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("writable folder") << "writable";
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("read-only folder") << "read-only";
    }
    // As an ordinary user, for whom folder permissions count.
    void dialogFolderRule() {
        QFETCH(QString, kind);
#ifdef _WIN32
        if (kind == "read-only") {
            QSKIP("Windows ignores a folder's read-only attribute; only access rights keep "
                  "new files out, and Wine does not model them");
        }
#endif
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        // The missing folder lies inside the temporary one, so its absence is certain.
        const QString folder = kind == "missing" ? temp.filePath("fehlt") : temp.path();
        // For a folder the execute bits are the right to enter it, so a read-only folder keeps
        // them.
        const QFile::Permissions readAndSearch = QFile::ReadOwner | QFile::ExeOwner |
                                                 QFile::ReadGroup | QFile::ExeGroup |
                                                 QFile::ReadOther | QFile::ExeOther;
        const QFile::Permissions write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        // Set for every kind, because a temporary folder starts out open to its owner only and the
        // ordinary user would be shut out of the writable one too.
        QVERIFY(QFile::setPermissions(temp.path(),
                                      kind == "read-only" ? readAndSearch : readAndSearch | write));
        const std::string shown =
            AsOrdinaryUser([&] { return DialogFolder(folder).toStdString(); });
        // Given back before the first comparison, since a failed one leaves the function and the
        // folder would stay read-only.
        QFile::setPermissions(temp.path(), readAndSearch | write);
        // The missing and the read-only folder both fall back to the home folder.
        QCOMPARE(QString::fromStdString(shown), kind == "writable" ? folder : QDir::homePath());
        // Finding out whether a folder is writable must leave nothing in it, hidden files
        // included.
        QCOMPARE(
            QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
    }

    void dialogsFollowTheRule() {
        QString shownFolder;
        // Stands in for showing the dialog: it notes the folder the dialog would open in and
        // returns no file, as if cancelled. It refers to a local variable, so it may be called
        // only during this test.
        form->RunFileDialog = [&](QFileDialog& dialog) {
            shownFolder = dialog.directory().absolutePath();
            return std::optional<QString>();
        };
        form->Laden1->trigger();
        QCOMPARE(shownFolder, DialogFolder(QCoreApplication::applicationDirPath()));
    }
};

QTEST_MAIN(TestFileCommands)
#include "test_file_commands.moc"
