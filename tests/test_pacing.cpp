// The game's pace with the window's own timers and thinking thread: input
// given while a command goes on waits and keeps its order and its meaning,
// a close request ends every state at once, and the window keeps answering
// while the computer thinks.
#include "basis/random.h"
#include "core/board.h"
#include "core/position_text.h"
#include "ui/controls/board_control.h"
#include "ui/controls/speed_button.h"
#include "ui/window/reading_texts.h"
#include "ui/window/unit1.h"

#include "opening_text.h"
#include "platform_input.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int AnswerPause = 1000;

// The most a close request may take; the window itself needs well under a
// tenth of it, the rest is room for a loaded machine.
constexpr qint64 CloseWithin = 500;

QPoint PixelOf(int x, int y) {
    return {50 * x + 25, 50 * y + 25};
}

// That board as a file in the folder, named gross.txt.
QString WriteBoardFile(const QTemporaryDir& folder, int side) {
    const QString file = folder.filePath(QStringLiteral("gross.txt"));
    std::ofstream(file.toStdString(), std::ios::binary) << OpeningOfSide(side);
    return file;
}

// The moves counted whenever the widget receives an event of the type, by
// default a press.
class PressWatch : public QObject {
public:
    explicit PressWatch(QWidget* widget, QEvent::Type type = QEvent::MouseButtonPress)
        : type_(type) {
        widget->installEventFilter(this);
    }
    std::vector<std::int32_t> MoveCounts;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) {
            MoveCounts.push_back(Game.MoveCount);
        }
        return false;
    }

private:
    QEvent::Type type_;
};

// The ids of the process's threads.
std::set<QString> Threads() {
    const QStringList ids =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return {ids.begin(), ids.end()};
}

// The file dragged onto the window and dropped there, as a file manager does.
void DropFile(QWidget* window, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
}

QStringList VisibleWindowsBesides(const QWidget* main) {
    QStringList shown;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != main) {
            shown << QString::fromLatin1(window->metaObject()->className());
        }
    }
    return shown;
}

} // namespace

class TestPacing : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    // Waits as a user would, with the window's own event loop running.
    static void Wait(int milliseconds) { QTest::qWait(milliseconds); }

    // Until the running command is over and the input it held has run.
    void WaitForTheMoveCount(std::int32_t count) {
        QTRY_COMPARE_WITH_TIMEOUT(Game.MoveCount, count, 10000);
    }

    // Input planned for a moment of the command that is about to start.
    static void At(int milliseconds, const std::function<void()>& input) {
        QTimer::singleShot(milliseconds, input);
    }

    // How long the window took to go after the close request made at the
    // given moment, and the moves made until the request.
    qint64 CloseAt(int milliseconds, std::int32_t& movesThen) {
        QElapsedTimer clock;
        At(milliseconds, [&] {
            movesThen = Game.MoveCount;
            platforminput::CloseRequest(form.get());
            clock.start();
        });
        while (!clock.isValid()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        while (form->isVisible() && clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return clock.elapsed();
    }

    void PressSquare(int x, int y) {
        QTest::mousePress(form->imageGo, Qt::LeftButton, {}, PixelOf(x, y));
    }

    QPoint MenuPoint(QMenu* menu) const {
        return form->MainMenu1->actionGeometry(menu->menuAction()).center();
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() {
        NewGame();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != form.get()) {
                window->close();
            }
        }
        Form1 = nullptr;
        form.reset();
        NewGame();
    }

    // The close request comes as platform input, which the window must not
    // hold back like a click: it closes at once, and nothing of the command
    // or of the input held back runs or appears afterwards.
    void closeRequestWinsInEveryState_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("pause") << "pause";
        QTest::newRow("pause, input held") << "held";
        QTest::newRow("play out") << "play out";
        QTest::newRow("thinking on a large board") << "thinking";
        QTest::newRow("a menu open") << "menu";
        QTest::newRow("loading a large board") << "load";
    }
    void closeRequestWinsInEveryState() {
        QFETCH(QString, state);
        std::int32_t movesThen = 0;
        qint64 took = 0;
        std::int32_t expected = 0;
        if (state == "pause" || state == "held") {
            if (state == "held") {
                At(100, [this] {
                    platforminput::Click(form->MainMenu1, MenuPoint(form->Gomoku1));
                    platforminput::Click(form->imageGo, PixelOf(3, 2));
                    form->Hilfe1->trigger();
                });
            }
            expected = 5;
            PressSquare(4, 2);
            took = CloseAt(200, movesThen);
        } else if (state == "play out") {
            form->Simulation1->trigger();
            took = CloseAt(200, movesThen);
            expected = movesThen;
        } else if (state == "menu") {
            platforminput::Click(form->MainMenu1, MenuPoint(form->Gomoku1));
            QTRY_VERIFY(form->Gomoku1->isVisible());
            expected = Game.MoveCount;
            took = CloseAt(0, movesThen);
        } else if (state == "load") {
            QTemporaryDir folder;
            QVERIFY(folder.isValid());
            const QString file = WriteBoardFile(folder, 3000);
            expected = Game.MoveCount;
            DropFile(form.get(), file);
            took = CloseAt(0, movesThen);
            // Its thread ends with the window, and the board read is dropped.
            QElapsedTimer clock;
            clock.start();
            form.reset();
            took += clock.elapsed();
            QCOMPARE(BoardWidth, 8);
            QCOMPARE(Game.MoveCount, expected);
            QVERIFY2(took <= CloseWithin, qPrintable(QStringLiteral("gone after %1 ms").arg(took)));
            return;
        } else {
            QCOMPARE(LoadBoardText(OpeningOfSide(2000)), LoadResult::Loaded);
            form->Anzeige();
            expected = Game.MoveCount;
            form->KI1->trigger();
            took = CloseAt(0, movesThen);
        }
        QVERIFY2(!form->isVisible(), "the window is still open");
        QVERIFY2(took <= CloseWithin, qPrintable(QStringLiteral("closed after %1 ms").arg(took)));
        Wait(AnswerPause + 300);
        QCOMPARE(Game.MoveCount, expected);
        QCOMPARE(VisibleWindowsBesides(form.get()), QStringList());
    }

    // Shift held on the click counts, not Shift held when the click is
    // handed on: the menu opens with the file commands.
    void shiftClickOnSpielInThePauseShowsTheFileCommands() {
        At(100, [this] {
            platforminput::Click(form->MainMenu1, MenuPoint(form->Gomoku1), Qt::ShiftModifier);
        });
        PressSquare(4, 2);
        WaitForTheMoveCount(6);
        QTRY_VERIFY(form->Gomoku1->isVisible());
        QVERIFY(form->Laden1->isVisible());
        QVERIFY(form->Speichern1->isVisible());
        form->Gomoku1->close();
    }

    // Input given in the pause waits for the answer and then does what it
    // would have done at once: a click on "Spiel" opens its menu, F10 the
    // menu bar, Tab takes the keys on to "Zieh".
    void heldInputTakesEffectAfterTheAnswer_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("click on Spiel") << "Spiel";
        QTest::newRow("F10") << "F10";
        QTest::newRow("Tab") << "Tab";
    }
    void heldInputTakesEffectAfterTheAnswer() {
        QFETCH(QString, input);
        const bool tab = input == "Tab";
        PressWatch effect(tab ? static_cast<QWidget*>(form->speedKI) : form->Gomoku1,
                          tab ? QEvent::FocusIn : QEvent::Show);
        At(100, [this, input] {
            if (input == "Spiel") {
                platforminput::Click(form->MainMenu1, MenuPoint(form->Gomoku1));
            } else {
                platforminput::Key(form.get(), input == "F10" ? Qt::Key_F10 : Qt::Key_Tab);
            }
        });
        PressSquare(4, 2);
        WaitForTheMoveCount(6);
        QTRY_COMPARE(effect.MoveCounts.size(), std::size_t{1});
        QCOMPARE(effect.MoveCounts, std::vector<std::int32_t>{6});
    }

    // A click on "Spiel" and then Down and Return, all in the pause: after
    // the answer the click opens the menu and the keys go to that menu, as
    // they would have at once, and choose its first entry, "Neu"; they do
    // not go to the board, which had the keys when they were pressed.
    void keysAfterAClickInThePauseGoToTheMenuItOpens() {
        At(100, [this] {
            platforminput::Click(form->MainMenu1, MenuPoint(form->Gomoku1));
            platforminput::Key(form.get(), Qt::Key_Down);
            platforminput::Key(form.get(), Qt::Key_Return);
        });
        PressSquare(4, 2);
        WaitForTheMoveCount(4);
        QTRY_VERIFY(!form->Gomoku1->isVisible());
        QTest::qWait(AnswerPause + 300);
        QCOMPARE(Game.MoveCount, 4);
        QVERIFY(!form->Cursor().Shown);
    }

    // A close ends the computer's thinking, not only the wait for it: its
    // thread stops without finishing the choice (a finished one takes a
    // random number), and nothing comes back.
    void closeEndsTheThinking() {
        QCOMPARE(LoadBoardText(OpeningOfSide(2000)), LoadResult::Loaded);
        form->Anzeige();
        bool answered = false;
        std::set<QString> worker;
        form->Think = [think = form->Think, &answered,
                       &worker](const std::function<void(const TForm1::TChoice&)>& then) {
            const std::set<QString> before = Threads();
            think([&answered, then](const TForm1::TChoice& choice) {
                answered = true;
                then(choice);
            });
            for (const QString& id : Threads()) {
                if (before.count(id) == 0) {
                    worker.insert(id);
                }
            }
        };
        const std::uint64_t taken = RandomNumbersTaken();
        form->KI1->trigger();
        form->close();
        QVERIFY(!worker.empty());
        auto working = [&worker] {
            const std::set<QString> now = Threads();
            return std::any_of(worker.begin(), worker.end(),
                               [&now](const QString& id) { return now.count(id) != 0; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(!working(), 60000);
        QCoreApplication::processEvents();
        QVERIFY(!answered);
        QCOMPARE(RandomNumbersTaken(), taken);
    }

    // A click and then a screen reader's command, both in the pause: the
    // click plays first, on the board it was meant for.
    void heldInputKeepsItsOrder() {
        form->KI2->setChecked(false);
        PressWatch presses(form->imageGo);
        At(100, [this] { platforminput::Click(form->imageGo, PixelOf(3, 2)); });
        // Well after the click, which must have left the platform's queue.
        At(400, [this] { form->Neu1->trigger(); });
        PressSquare(4, 2);
        QTRY_COMPARE_WITH_TIMEOUT(presses.MoveCounts.size(), std::size_t{2}, 5000);
        QCOMPARE(presses.MoveCounts, (std::vector<std::int32_t>{4, 5}));
        QTRY_COMPARE_WITH_TIMEOUT(Game.MoveCount, 4, 5000);
        QCOMPARE(Cells[3][2].Color, NoPlayer);
    }

    // A file dropped after a click in the pause loads after the click's
    // move, which is not lost.
    void droppedFileAfterAHeldClick() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("stellung.txt"));
        std::ofstream(file.toStdString(), std::ios::binary) << "xo-\r\n-ox\r\n";
        form->KI2->setChecked(false);
        PressWatch presses(form->imageGo);
        At(100, [this] { platforminput::Click(form->imageGo, PixelOf(3, 2)); });
        At(400, [this, &file] { DropFile(form.get(), file); });
        PressSquare(4, 2);
        QTRY_COMPARE_WITH_TIMEOUT(BoardWidth, 3, 5000);
        QCOMPARE(presses.MoveCounts, (std::vector<std::int32_t>{4, 5}));
        QCOMPARE(BoardText(), std::string("xo-\r\n-ox\r\n"));
    }

    // A screen reader unticks "KI" in the pause: the answer still comes,
    // and the mark changes after it.
    void tickInThePauseKeepsTheAnswer() {
        QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(form->KI2);
        QVERIFY(entry != nullptr && entry->actionInterface() != nullptr);
        bool tickedAtOnce = true;
        At(100, [&] {
            entry->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            tickedAtOnce = !form->KI2->isChecked();
        });
        PressSquare(4, 2);
        WaitForTheMoveCount(6);
        QVERIFY(!tickedAtOnce);
        QTRY_VERIFY(!form->KI2->isChecked());
    }

    // "Neu" given in the pause by a screen reader, from the menu or on the
    // button shown at the game's end, starts the new game once the command
    // is over and says so, after the news the command left.
    void newGameInThePauseIsSaid_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("news");
        QTest::newRow("menu entry") << "menu"
                                    << "Rot auf Spalte ";
        QTest::newRow("button at the end") << "button"
                                           << "Gelb auf Spalte 3, Zeile 1";
    }
    void newGameInThePauseIsSaid() {
        QFETCH(QString, way);
        QFETCH(QString, news);
        if (way == "menu") {
            At(100, [this] { form->Neu1->trigger(); });
            PressSquare(4, 2);
        } else {
            // The last square: the game ends with the player's move.
            QCOMPARE(LoadBoardText("xo-\r\n"), LoadResult::Loaded);
            form->Anzeige();
            At(100, [this] {
                QVERIFY(form->speedNeu->isVisible());
                form->speedNeu->click();
            });
            QTest::mousePress(form->imageGo, Qt::LeftButton, {}, QPoint(350, 200));
            QCOMPARE(BoardWidth, 3);
        }
        QTRY_VERIFY_WITH_TIMEOUT(form->Spoken().contains(QStringLiteral("Neues Spiel")), 5000);
        QCOMPARE(Game.MoveCount, 4);
        QVERIFY2(form->Spoken().startsWith(news), qPrintable(form->Spoken()));
        QVERIFY2(form->Spoken().endsWith(QStringLiteral(". ") + NewGameText()),
                 qPrintable(form->Spoken()));
    }

    // An arrow pressed in the pause moves the cursor after the answer; what
    // it says carries the answer along, which a screen reader would
    // otherwise never read.
    void answerStillHeardWhenAKeyWaited() {
        QTest::keyClick(form->imageGo, Qt::Key_Up);
        QTest::keyClick(form->imageGo, Qt::Key_Up);
        At(100, [this] { platforminput::Key(form.get(), Qt::Key_Left); });
        QTest::keyClick(form->imageGo, Qt::Key_Return);
        WaitForTheMoveCount(6);
        QTRY_VERIFY(form->Spoken().contains(QStringLiteral(": ")));
        QVERIFY2(form->Spoken().startsWith(QStringLiteral("Rot auf Spalte ")),
                 qPrintable(form->Spoken()));
        QVERIFY2(form->Spoken().contains(QStringLiteral(". Spalte 4, Zeile 3: ")),
                 qPrintable(form->Spoken()));
    }

    // A large board is read on a thread of its own: the command that loads
    // it returns before the board is in, the window's own timers keep coming
    // meanwhile, and a command given meanwhile runs on the board once it is
    // in ("Tipp" on the old board would be undone by the load).
    void windowAnswersWhileABoardLoads() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = WriteBoardFile(folder, 3000);
        form->RunFileDialog = [file](QFileDialog&) { return std::optional<QString>(file); };
        int ticksBeforeTheBoard = 0;
        QTimer ticks;
        connect(&ticks, &QTimer::timeout, [&] {
            if (BoardWidth == 8 && ++ticksBeforeTheBoard == 1) {
                form->ipp1->trigger();
            }
        });
        ticks.start(0);
        form->Laden1->trigger();
        QCOMPARE(BoardWidth, 8);
        QTRY_VERIFY_WITH_TIMEOUT(OnBoard(Game.Hint), 20000);
        ticks.stop();
        QVERIFY(ticksBeforeTheBoard > 0);
        QCOMPARE(BoardWidth, 3000);
        QCOMPARE(BoardText(), OpeningOfSide(3000));
        QCOMPARE(Game.MoveCount, 4);
        QVERIFY2(form->Spoken().startsWith(QStringLiteral("Tipp: ")), qPrintable(form->Spoken()));
    }

    // While the computer thinks on a large board, the window's own timers
    // keep coming: it paints and answers a screen reader meanwhile. The
    // bounds leave seconds for a loaded machine; how long the window is held
    // at most is measured in bench_pace. A window held by the choice would
    // answer no timer until the move is made.
    void windowAnswersWhileTheComputerThinks() {
        QCOMPARE(LoadBoardText(OpeningOfSide(3500)), LoadResult::Loaded);
        form->Anzeige();
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longestGap = 0;
        int answered = 0;
        QTimer ticks;
        const std::int32_t before = Game.MoveCount;
        // Only while the computer thinks: showing its move afterwards is the
        // window's own work.
        connect(&ticks, &QTimer::timeout, [&] {
            if (Game.MoveCount != before) {
                return;
            }
            ++answered;
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
            QAccessible::queryAccessibleInterface(form->imageGo)->text(QAccessible::Name);
        });
        clock.start();
        ticks.start(10);
        form->KI1->trigger();
        const qint64 held = clock.elapsed();
        WaitForTheMoveCount(before + 1);
        const qint64 thought = clock.elapsed();
        ticks.stop();
        if (thought < 200) {
            QSKIP("the choice was too quick here to show the window answering meanwhile");
        }
        QVERIFY2(held < 3000, qPrintable(QStringLiteral("Zieh held the window %1 ms").arg(held)));
        QVERIFY2(answered >= 2, qPrintable(QStringLiteral("the window answered %1 times in %2 ms")
                                               .arg(answered)
                                               .arg(thought)));
        QVERIFY2(
            longestGap < 3000,
            qPrintable(
                QStringLiteral("the window was silent for %1 ms of %2").arg(longestGap).arg(last)));
    }
};

QTEST_MAIN(TestPacing)
#include "test_pacing.moc"
