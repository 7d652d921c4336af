// The keys that read the game on the board, the jump to a typed square, and
// the results the screen reader is told: the switches, "Zieh" after the
// end, a new game, a save and a load. Spoken texts are read from the board's
// spoken child, as a screen reader reads them.
#include "core/board.h"
#include "core/position_text.h"
#include "ui/controls/board_control.h"
#include "ui/controls/speed_button.h"
#include "ui/window/spoken_texts.h"
#include "ui/window/unit1.h"

#include "window_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Turns one character of a test's key string into a key. Qt's codes for letters and digits equal
// their upper-case ASCII codes, so "p" becomes `Key_P` by way of `toUpper()`, while "5" stays as
// it is.
Qt::Key KeyOf(QChar letter) {
    switch (letter.unicode()) {
    case '<':
        return Qt::Key_Left;
    case '>':
        return Qt::Key_Right;
    case '^':
        return Qt::Key_Up;
    case '_':
        return Qt::Key_Down;
    case '!':
        return Qt::Key_Return;
    default:
        return Qt::Key(letter.toUpper().unicode());
    }
}

// Must be called before the action that opens the box: a modal box blocks its caller, and the
// timer fires inside the box's own event loop. If no message box is active by then, nothing is
// clicked.
void CloseNextMessageBox() {
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Ok)->click();
        }
    });
}

} // namespace

// `QObject` has to stay the first base, as moc demands. The window, the chosen file name and the
// open and close calls come from the fixture.
class TestReading : public QObject, WindowFixture {
    Q_OBJECT

private:
    // Keys on the board, one character each: "<", ">", "^", "_" the arrows,
    // "!" Return, anything else the key of that letter or digit.
    QStringList Keys(const QString& keys) {
        // Holds one entry per key, read straight after it, so a key that says nothing still adds
        // what `Spoken()` returns then. Callers that take `back()` need at least one key.
        QStringList spoken;
        for (QChar key : keys) {
            QTest::keyClick(form->imageGo, KeyOf(key));
            spoken << form->Spoken();
        }
        return spoken;
    }
    // Puts a board in place of the opening that `init()` left; an empty text keeps that opening.
    // "x" is a yellow stone, "o" a red one, "-" an empty square, and each line is a row.
    void Position(const QString& text) {
        if (text.isEmpty()) {
            return;
        }
        // A failed comparison returns from this helper only; the calling test is marked as failed
        // but runs on.
        QCOMPARE(LoadBoardText(text.toStdString()), LoadResult::Loaded);
        NoteGameStart();
        // Small boards need moves that turn nothing: on "xo", "x-" Red's stone on the last square
        // turns 0 stones, and the game could not be played to its end otherwise.
        Game.MustFlip = false;
        form->Anzeige();
    }

private slots:
    // Qt Test runs this before every data row, so no row sees the window of another. With "KI" off
    // no answering move follows, and the counts and texts after a single move stay predictable.
    void init() {
        OpenWindow();
        form->KI2->setChecked(false);
    }
    // Runs after a failed row too.
    void cleanup() { CloseWindow(); }

    // The keys first played, then the reading key; empty position: the
    // opening.
    void readingKeysSayTheGame_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("score at the start") << ""
                                            << "p"
                                            << "Gelb 2, Rot 2. Gelb ist am Zug.";
        // The first arrow shows the cursor on column 5, row 4, and the second takes it to row 3.
        // Yellow's stone there turns the red one below it: 2 + 1 + 1 = 4 against 2 - 1 = 1.
        QTest::newRow("score after a move") << ""
                                            << "^^!p"
                                            << "Gelb 4, Rot 1. Rot ist am Zug.";
        // Return fills the only empty square, column 2, row 2. Nothing turns, so it stands 2 to 2,
        // and the tie goes to Yellow.
        QTest::newRow("score at the end")
            << "xo\r\nx-\r\n"
            << ">__!p"
            << "Gelb 2, Rot 2. Spiel beendet: Gelb gewinnt bei Gleichstand, 2 zu 2.";
        QTest::newRow("no move yet") << ""
                                     << "l"
                                     << "Noch kein Zug";
        // Stones on a loaded board are not moves: the text must not name one of them as the last
        // move.
        QTest::newRow("no move yet on a loaded board") << "xo-\r\n"
                                                       << "l"
                                                       << "Noch kein Zug";
        QTest::newRow("last move") << ""
                                   << "^^!l"
                                   << "Zuletzt: Gelb auf Spalte 5, Zeile 3";
        // Without a cursor the reading starts from the square where the first arrow would show it,
        // column 5, row 4. Equal neighbours are joined to a count, and a single square is named
        // without a number.
        QTest::newRow("row before the first arrow") << ""
                                                    << "z"
                                                    << "Zeile 4: 3 leer, Gelb, Rot, 3 leer";
        QTest::newRow("column before the first arrow") << ""
                                                       << "s"
                                                       << "Spalte 5: 3 leer, Rot, Gelb, 3 leer";
        QTest::newRow("row of the cursor") << ""
                                           << "^^z"
                                           << "Zeile 3: 8 leer";
        QTest::newRow("column of the cursor") << ""
                                              << "^<s"
                                              << "Spalte 4: 3 leer, Gelb, Rot, 3 leer";
        // No two neighbours are equal here, so nothing is joined and no number appears.
        QTest::newRow("every square different") << "xox-\r\n"
                                                << "z"
                                                << "Zeile 1: Gelb, Rot, Gelb, leer";
        QTest::newRow("one square") << "x\r\n"
                                    << "s"
                                    << "Spalte 1: Gelb";
        QTest::newRow("yellow stones") << ""
                                       << "g"
                                       << "Gelb, 2 Steine. Zeile 4: Spalte 4. Zeile 5: Spalte 5.";
        QTest::newRow("red stones") << ""
                                    << "r"
                                    << "Rot, 2 Steine. Zeile 4: Spalte 5. Zeile 5: Spalte 4.";
        // Stones in the same row share one "Zeile", with their columns listed behind it; a row
        // without such stones is left out.
        QTest::newRow("several in a row")
            << "oxo\r\n-o-\r\n"
            << "r"
            << "Rot, 3 Steine. Zeile 1: Spalte 1, 3. Zeile 2: Spalte 2.";
        QTest::newRow("one stone") << "-x\r\n"
                                   << "g"
                                   << "Gelb, 1 Stein. Zeile 1: Spalte 2.";
        QTest::newRow("no stones") << "x-\r\n"
                                   << "r"
                                   << "Rot, keine Steine.";
    }
    void readingKeysSayTheGame() {
        QFETCH(QString, position);
        QFETCH(QString, keys);
        QFETCH(QString, spoken);
        Position(position);
        QCOMPARE(Keys(keys).back(), spoken);
    }

    // A game state without a history (as a test or a future loader may
    // leave it) claims no last move, however many moves it counts.
    void noHistoryNoLastMove() {
        // One move is played so that the move count is above its start while the history is
        // emptied. The answer to "l" must therefore come from the history.
        Keys("^^!");
        Game.History.clear();
        QCOMPARE(Keys("l").back(), QStringLiteral("Noch kein Zug"));
        // The cursor still stands on column 5, row 3, where the move was made, so one step left
        // reads column 4. Arrows must keep working without a history.
        QCOMPARE(Keys("<").back(), QStringLiteral("Spalte 4, Zeile 3: leer"));
    }

    // Reading changes nothing on the screen, in the game or in the menus,
    // and shows no cursor.
    void readingChangesNothing() {
        // Focus leaves the board and returns by keyboard, so that it already rests there when the
        // first picture is taken and cannot account for a difference later.
        QTest::keyClick(form->imageGo, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form->imageGo);
        const QImage window = form->grab().toImage();
        const std::string board = BoardText();
        QStringList captions;
        // Goes two levels deep, the titles in the menu bar and their entries. Each title must own
        // a menu, because `menu()` is used without a check.
        for (QAction* entry : form->MainMenu1->actions()) {
            captions << entry->text();
            for (QAction* inner : entry->menu()->actions()) {
                captions << inner->text();
            }
        }
        // These are all six reading letters in one go; the comparisons below cover their joint
        // effect.
        Keys("plzsgr");
        QVERIFY(!form->Cursor().Shown);
        QCOMPARE(form->grab().toImage(), window);
        QCOMPARE(BoardText(), board);
        // The count includes the four stones of the opening, so 4 means that no move was made.
        QCOMPARE(Game.MoveCount, 4);
        QStringList after;
        for (QAction* entry : form->MainMenu1->actions()) {
            after << entry->text();
            for (QAction* inner : entry->menu()->actions()) {
                after << inner->text();
            }
        }
        QCOMPARE(after, captions);
    }

    // A letter with a modifier is not a reading key: it goes on to the window.
    void lettersWithAModifierAreNotRead() {
        // The arrow leaves a known text, the square in column 5, row 4. Had P been read, the score
        // would replace it, and had 5 been read, "Spalte 5" would.
        Keys("^");
        const QString before = form->Spoken();
        QTest::keyClick(form->imageGo, Qt::Key_P, Qt::ShiftModifier);
        QTest::keyClick(form->imageGo, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(form->imageGo, Qt::Key_5, Qt::AltModifier);
        QCOMPARE(form->Spoken(), before);
    }

    // Shift+F10 and the menu key on the board say the reading keys; no menu
    // opens.
    void contextKeysSayTheKeys_data() {
        QTest::addColumn<bool>("menuKey");
        QTest::newRow("Shift+F10") << false;
        QTest::newRow("menu key") << true;
    }
    void contextKeysSayTheKeys() {
        QFETCH(bool, menuKey);
        if (menuKey) {
            // The event is sent directly with the reason `Keyboard`, the one thing that sets it
            // apart from the right click further down.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
            QApplication::sendEvent(form->imageGo, &event);
        } else {
            QTest::keyClick(form->imageGo, Qt::Key_F10, Qt::ShiftModifier);
        }
        QCOMPARE(form->Spoken(),
                 QStringLiteral(
                     "Tasten auf dem Brett: Pfeiltasten wählen ein Feld, Eingabe oder Leertaste "
                     "setzt. P: Punkte und wer am Zug ist. L: letzter Zug. Z: Zeile. S: Spalte. "
                     "G: gelbe Steine. R: rote Steine. Ziffern: Spalte, dann Zeile eingeben und "
                     "dorthin springen."));
        // Two checks are needed: a menu may be open as a popup, or a title in the menu bar may
        // merely be active.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QVERIFY(!form->MainMenu1->activeAction());
        // A right click is no menu key: it plays, as every mouse button does.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
        QApplication::sendEvent(form->imageGo, &click);
        // The first arrow still shows the cursor on its starting square, and the stone there is
        // still red, so the events before it neither moved the cursor nor turned that stone.
        Keys("^");
        QCOMPARE(form->Spoken(), QStringLiteral("Spalte 5, Zeile 4: Rot"));
    }

    // The column takes as many digits as the board's width has, the row as
    // many as its height; then the cursor jumps, and Return plays there.
    void typedSquareJumps_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("spoken");
        // The square counts from 0, column first, while keys and spoken texts count from 1: "53"
        // is (4, 2).
        QTest::addColumn<QPoint>("square");
        QTest::newRow("column 5, row 3")
            << ""
            << "53" << QStringList{"Spalte 5", "Spalte 5, Zeile 3: leer"} << QPoint(4, 2);
        QTest::newRow("onto a stone")
            << ""
            << "45" << QStringList{"Spalte 4", "Spalte 4, Zeile 5: Rot"} << QPoint(3, 4);
        // The board is 12 wide and 2 high, so the column takes two digits and the row one: "12"
        // and "2". The column is spoken only after its second digit.
        QTest::newRow("two-digit columns")
            << "------------\r\n-----------x\r\n"
            << "122" << QStringList{"Spalte 12", "Spalte 12, Zeile 2: Gelb"} << QPoint(11, 1);
        // A column below 10 needs its zero on a wide board: "05" is column 5, and "1" is then the
        // row.
        QTest::newRow("leading zero")
            << "------------\r\n-----------x\r\n"
            << "051" << QStringList{"Spalte 5", "Spalte 5, Zeile 1: leer"} << QPoint(4, 0);
        // If the 5 survived the arrow, the 3 would be taken as its row. It is heard as column 3
        // instead, and the 1 completes the jump.
        QTest::newRow("arrow drops the digits")
            << ""
            << "5^31"
            << QStringList{"Spalte 5", "Spalte 5, Zeile 4: Rot", "Spalte 3",
                           "Spalte 3, Zeile 1: leer"}
            << QPoint(2, 0);
        QTest::newRow("reading key drops the digits")
            << ""
            << "5p62"
            << QStringList{"Spalte 5", "Gelb 2, Rot 2. Gelb ist am Zug.", "Spalte 6",
                           "Spalte 6, Zeile 2: leer"}
            << QPoint(5, 1);
    }
    void typedSquareJumps() {
        QFETCH(QString, position);
        QFETCH(QString, keys);
        QFETCH(QStringList, spoken);
        QFETCH(QPoint, square);
        Position(position);
        QStringList heard = Keys(keys);
        // The first digit of a two-digit column brings no new text, so `Spoken()` gives an empty
        // or an old one, and both are dropped. Repeats go wherever they stand in the list, so the
        // expected texts of a row must all differ.
        heard.removeDuplicates();
        heard.removeAll(QString());
        QCOMPARE(heard, spoken);
        QVERIFY(form->Cursor().Shown);
        QCOMPARE(form->Cursor().Square, MakePoint(square.x(), square.y()));
        // The board control must report a cursor cell on boards up to 8 wide; the rows with 12
        // columns are exempt.
        QVERIFY(form->imageGo->CursorCell().has_value() || BoardWidth > 8);
    }

    void typedSquareOffTheBoardIsRefused_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("column 9") << "9"
                                  << "Keine Spalte 9";
        // With one-digit columns a zero is a complete number and refused, unlike the leading zero
        // on a wide board.
        QTest::newRow("column 0") << "0"
                                  << "Keine Spalte 0";
        // The 5 is accepted as the column first, so only the row is refused.
        QTest::newRow("row 9") << "59"
                               << "Keine Zeile 9";
        QTest::newRow("row 0") << "50"
                               << "Keine Zeile 0";
    }
    void typedSquareOffTheBoardIsRefused() {
        QFETCH(QString, keys);
        QFETCH(QString, spoken);
        QCOMPARE(Keys(keys).back(), spoken);
        QVERIFY(!form->Cursor().Shown);
        // The refused number is forgotten: the next two digits jump.
        Keys("11");
        // After "59" this also shows that column 5 was dropped with the bad row; otherwise the
        // first 1 would be read as its row.
        QCOMPARE(form->Cursor().Square, MakePoint(0, 0));
    }

    void jumpThenPlay() {
        Keys("53!");
        // Four opening stones plus this move.
        QCOMPARE(Game.MoveCount, 5);
        // Cells are addressed column first and from 0, so this is column 5, row 3, and colour 0 is
        // Yellow.
        QCOMPARE(Cells[4][2].Color, TStone{0});
        QCOMPARE(form->Spoken(), QStringLiteral("Gelb auf Spalte 5, Zeile 3, dreht 1 Stein"));
    }

    // Each switch says its new state once its own handler is done.
    void switchesSayTheirState_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("spoken");
        // The order follows from the starting states: `init()` switched "KI" off, while "Muss
        // drehen" is on in a new window. Two triggers bring each switch back to where it began.
        QTest::newRow("KI") << "KI" << QStringList{"KI an", "KI aus"};
        QTest::newRow("Muss drehen")
            << "Muss drehen" << QStringList{"Muss drehen aus", "Muss drehen an"};
    }
    void switchesSayTheirState() {
        QFETCH(QString, entry);
        QFETCH(QStringList, spoken);
        QAction* action = entry == "KI" ? form->KI2 : form->Mussdrehen1;
        QStringList heard;
        for (int i = 0; i < 2; ++i) {
            if (action == form->Mussdrehen1) {
                // Queued anew for each trigger, since one call closes one box at most. Without it
                // `trigger()` would wait for someone to press OK.
                CloseNextMessageBox();
            }
            action->trigger();
            heard << form->Spoken();
        }
        QCOMPARE(heard, spoken);
    }

    // "Zieh" once the game is over says so, from the menu and the button;
    // the move that ends the game says its own result only.
    void ziehAfterTheEndSaysSo_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("menu") << false;
        QTest::newRow("button") << true;
    }
    void ziehAfterTheEndSaysSo() {
        QFETCH(bool, button);
        // Three stones lie on the board and Red is to move, with one square left, so a single
        // "Zieh" ends the game.
        Position("xo\r\nx-\r\n");
        const QString end = QStringLiteral("Spiel beendet: Gelb gewinnt bei Gleichstand, 2 zu 2.");
        form->KI1->trigger();
        QCOMPARE(form->Spoken(),
                 QStringLiteral("Rot auf Spalte 2, Zeile 2, dreht 0 Steine. ") + end);
        // Handles what the last move left waiting in the event queue before "Zieh" is tried again.
        QCoreApplication::processEvents();
        if (button) {
            // The keys stay on the board: a click takes no focus.
            QTest::mouseClick(form->speedKI, Qt::LeftButton);
        } else {
            form->KI1->trigger();
        }
        // The text has no move in front of it now, as nothing was played.
        QCOMPARE(form->Spoken(), end);
    }

    void newGameSaysSoWithoutALastMove() {
        // A move is made first, so that there is a last move the new game has to forget.
        Keys("^^!");
        form->Neu1->trigger();
        QCOMPARE(form->Spoken(), QStringLiteral("Neues Spiel, 8 mal 8 Felder. Gelb ist am Zug."));
        QCOMPARE(Keys("l").back(), QStringLiteral("Noch kein Zug"));
        QVERIFY(!form->Spoken().isEmpty());
        // Qt owns this interface, so it must not be deleted here. The board's description is
        // checked as well, because a last move could linger there while the spoken text is already
        // right.
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form->imageGo);
        QVERIFY(!board->text(QAccessible::Description).contains(QStringLiteral("Zuletzt")));
    }

    void saveIsConfirmedWithTheName() {
        QTemporaryDir folder;
        // Has to be set before the action is triggered. The folder and its content vanish at the
        // end of the test, and the spoken text gives the file name without the folder.
        chosenFile = folder.filePath(QStringLiteral("mein Stand.txt"));
        form->Speichern1->trigger();
        QVERIFY(QFile::exists(*chosenFile));
        QCOMPARE(form->Spoken(), QStringLiteral("Gespeichert: mein Stand.txt"));
    }

    // What came, or why nothing came and a new game stands instead.
    void loadTellsWhatCame_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("a board") << QByteArray("xx-\r\n-o-\r\n")
                                 << "Geladen: stand.txt, 3 mal 2 Felder. Rot ist am Zug.";
        // The width of 5 is the length of "Hallo"; the longer second line does not widen the
        // board.
        QTest::newRow("plain text") << QByteArray("Hallo\r\nWelt, das ist kein Brett\r\n")
                                    << "Geladen: stand.txt, 5 mal 2 Felder. Gelb ist am Zug.";
        QTest::newRow("empty file")
            << QByteArray()
            << "Nicht geladen: kein Spielbrett in der Datei. Neues Spiel, 8 mal 8 Felder. Gelb "
               "ist am Zug.";
        // "(none)" is a marker for the test itself and never reaches a file.
        QTest::newRow("no file") << QByteArray("(none)")
                                 << "Nicht geladen: Datei nicht gefunden. Neues Spiel, 8 mal 8 "
                                    "Felder. Gelb ist am Zug.";
    }
    void loadTellsWhatCame() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, spoken);
        QTemporaryDir folder;
        // For the marker the path lies in an existing folder but nothing is written there, so only
        // the file is absent. An empty row does write a file, of 0 bytes.
        chosenFile = bytes == "(none)" ? folder.filePath(QStringLiteral("stand.txt"))
                                       : WriteFile(folder, QStringLiteral("stand.txt"), bytes);
        // Gives the old game a last move, so the "l" at the end would reveal one that outlived the
        // load or the new game.
        Keys("^^!");
        form->Laden1->trigger();
        QCOMPARE(form->Spoken(), spoken);
        // Nobody has moved on the loaded board yet.
        QCOMPARE(Keys("l").back(), QStringLiteral("Noch kein Zug"));
    }
};

// Supplies `main()` with the `QApplication` that widgets need. The moc output is included below
// because the `Q_OBJECT` class is defined in a source file and not in a header.
QTEST_MAIN(TestReading)
#include "test_reading.moc"
