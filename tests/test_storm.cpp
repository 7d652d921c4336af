// A seeded storm of input at random moments: clicks on the board and the
// menu bar with and without Shift, keys, commands as a screen reader gives
// them, ticks, dropped files and close requests, through the platform's own
// queue, against the window with its own timers and thinking thread. After
// each round the labels must agree with the board, and the close request at
// its end must close the window at once, with nothing running afterwards.
// WENDESCHEIBE_STORM_SEED and WENDESCHEIBE_STORM_ROUNDS change the storm;
// a failure names the seed and round that show it.
#include "core/board.h"
#include "core/rules.h"
#include "ui/controls/board_control.h"
#include "ui/window/unit1.h"

#include "platform_input.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>

namespace {

constexpr qint64 CloseWithin = 500;

int Setting(const char* name, int fallback) {
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : fallback;
}

} // namespace

class TestStorm : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    std::mt19937 random;
    QTemporaryDir folder;

    int Below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    void CloseMessageBoxes() {
        while (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    }

    QPoint AnyMenuTitle() {
        const QList<QAction*> menus = form->MainMenu1->actions();
        return form->MainMenu1->actionGeometry(menus[Below(int(menus.size()))]).center();
    }

    void Drop() {
        const QString file = folder.filePath(QStringLiteral("sturm.txt"));
        std::ofstream(file.toStdString(), std::ios::binary)
            << (Below(2) ? "xo-\r\n-ox\r\n" : "xx\r\n--\r\n");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
    }

    void Tick(QAction* entry) {
        if (QAccessibleInterface* tick = QAccessible::queryAccessibleInterface(entry)) {
            if (tick->actionInterface() != nullptr) {
                tick->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            }
        }
    }

    // One input of any kind, as a user or a screen reader would give it.
    void AnyInput() {
        static constexpr std::array keys = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                            Qt::Key_Down, Qt::Key_Return, Qt::Key_Space,
                                            Qt::Key_Tab,  Qt::Key_F10,    Qt::Key_Escape};
        const Qt::KeyboardModifiers shift = Below(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
        switch (Below(9)) {
        case 0:
        case 1:
            platforminput::Click(form->imageGo, QPoint(Below(401), Below(401)), shift);
            break;
        case 2:
            platforminput::Click(form->MainMenu1, AnyMenuTitle(), shift);
            break;
        case 3:
            platforminput::Click(form.get(), QPoint(Below(form->width()), Below(form->height())));
            break;
        case 4:
        case 5:
            platforminput::Key(form.get(), keys[std::size_t(Below(int(keys.size())))], shift);
            break;
        case 6: {
            const std::array<QAction*, 4> commands = {
                form->Neu1, form->KI1, form->ipp1, Below(6) == 0 ? form->Simulation1 : form->KI1};
            commands[std::size_t(Below(4))]->trigger();
            break;
        }
        case 7:
            Tick(form->KI2);
            break;
        default:
            Drop();
            break;
        }
    }

    bool LabelsAgreeWithTheBoard() const {
        return form->labelZuege->text() == QString::number(Game.MoveCount) &&
               form->labelBewertung->text() == QStringLiteral("%1 vs. %2")
                                                   .arg(StoneCount(Game.Player))
                                                   .arg(StoneCount(Opponent(Game.Player)));
    }

private slots:
    void initTestCase() {
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(folder.isValid());
    }

    void storm() {
        const int seed = Setting("WENDESCHEIBE_STORM_SEED", 1);
        const int rounds = Setting("WENDESCHEIBE_STORM_ROUNDS", 12);
        random.seed(static_cast<std::mt19937::result_type>(seed));
        for (int round = 0; round < rounds; ++round) {
            const QString where = QStringLiteral("seed %1, round %2").arg(seed).arg(round);
            NewGame();
            form = std::make_unique<TForm1>();
            Form1 = form.get();
            form->RunFileDialog = [](QFileDialog&) { return std::optional<QString>(); };
            form->show();
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));

            // Input at random moments, message boxes closed as they come.
            const int inputs = 5 + Below(25);
            for (int i = 0; i < inputs; ++i) {
                AnyInput();
                QTest::qWait(Below(300));
                CloseMessageBoxes();
            }
            // Every second round closes in the middle of whatever goes on;
            // the others first let it end and compare the labels.
            if (round % 2 == 1) {
                QTest::qWait(2500);
                CloseMessageBoxes();
                for (int settle = 0; settle < 40 && !LabelsAgreeWithTheBoard(); ++settle) {
                    QTest::qWait(100);
                    CloseMessageBoxes();
                }
                QVERIFY2(LabelsAgreeWithTheBoard(),
                         qPrintable(where +
                                    QStringLiteral(": labels %1, %2 for %3 moves")
                                        .arg(form->labelZuege->text(), form->labelBewertung->text())
                                        .arg(Game.MoveCount)));
            }
            CloseMessageBoxes();
            QElapsedTimer clock;
            clock.start();
            platforminput::CloseRequest(form.get());
            while (form->isVisible() && clock.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            QVERIFY2(
                !form->isVisible() && clock.elapsed() <= CloseWithin,
                qPrintable(where + QStringLiteral(": closed after %1 ms").arg(clock.elapsed())));
            const std::int32_t moves = Game.MoveCount;
            QTest::qWait(1200);
            QVERIFY2(Game.MoveCount == moves, qPrintable(where + ": a move after the close"));
            for (const QWidget* window : QApplication::topLevelWidgets()) {
                QVERIFY2(!window->isVisible(),
                         qPrintable(where + ": " + window->metaObject()->className() +
                                    " shown after the close"));
            }
            Form1 = nullptr;
            form.reset();
        }
    }
};

QTEST_MAIN(TestStorm)
#include "test_storm.moc"
