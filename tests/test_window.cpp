// The window as a user meets it, driven with real mouse events and menu
// triggers on the offscreen platform. The pause and the file dialogs are
// replaced by recording stand-ins so that the tests run at once.
#include "core/board.h"
#include "core/position_text.h"
#include "core/rules.h"
#include "ui/controls/board_control.h"
#include "ui/controls/image_control.h"
#include "ui/controls/speed_button.h"
#include "ui/pictures/pictures.h"
#include "ui/window/about_text.h"
#include "ui/window/unit1.h"

#include "allocation_faults.h"
#include "watchdog.h"
#include "window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <memory>
#include <new>
#include <optional>

#include <sys/stat.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// PlayerColors keeps red in the lowest byte, then green, then blue, so the bytes are taken from
// the low end: 0x0000FF gives pure red, not blue. The tests compare the result with single pixels
// of the window's pictures, which is why the conversion has to be exact.
QColor StoneColour(TStone code) {
    const std::uint32_t bgr = PlayerColors[code];
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Closes the next message box that opens and keeps its text and look.
// Numbers the allocations of the program's own code on the window's thread
// while the first call queued to the window from now on runs: the way a
// worker's result, or its failure, is handed back. The allocation `failing`
// of them fails. Calls queued before are handed on first, unnumbered.
class QueuedCallAllocations : public QObject {
public:
    // The order matters: calls already queued are delivered before the filter goes in, so that the
    // first call the filter sees was queued after this point. A failing number of -1 matches no
    // allocation and turns the run into a pure count; numbers from 0 upwards pick the one that
    // fails.
    QueuedCallAllocations(QObject* window, long failing) : window_(window), failing_(failing) {
        QCoreApplication::sendPostedEvents(window_, QEvent::MetaCall);
        window_->installEventFilter(this);
    }
    // The window is held by a plain pointer and used here once more, so it has to outlive this
    // object. Tests put the object in a scope of its own, which ends the numbering before the next
    // command runs.
    ~QueuedCallAllocations() override { window_->removeEventFilter(this); }
    QueuedCallAllocations(const QueuedCallAllocations&) = delete;
    QueuedCallAllocations& operator=(const QueuedCallAllocations&) = delete;

    // Stays 0 until the first queued call has run to its end, so wait for Calls() to rise before
    // reading it.
    long Numbered() const { return numbered_; }
    int Calls() const { return calls_; }

    // Delivers the first queued call itself, between arming and disarming, and returns true so
    // that Qt does not deliver the same event a second time. Later calls, and events of other
    // types, pass through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::MetaCall || calls_ > 0) {
            return false;
        }
        // Counted before the delivery: if the call opens a message box, that box runs an event
        // loop of its own, and a further queued call arriving there must pass by without arming
        // the numbering again.
        ++calls_;
        allocationfaults::ArmOwnThread(failing_);
        static_cast<QObject*>(watched)->event(event);
        numbered_ = allocationfaults::Disarm();
        return true;
    }

private:
    QObject* window_;
    long failing_;
    // What Disarm returned for the one call that was numbered.
    long numbered_ = 0;
    int calls_ = 0;
};

// Answers every message box as it appears, and keeps its text.
class MessageRecorder {
public:
    // A modal box holds up the command that opened it, but its own event loop still runs timers.
    // Looking every 5 ms therefore finds the box from inside the waiting command and lets the
    // command go on. Unlike MessageBoxCloser it keeps looking, so one recorder serves a whole loop
    // of commands.
    MessageRecorder() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The cast gives null both when no modal window is open and when the modal window is
            // something other than a message box; such a tick does nothing.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The text is read before the click, because the click ends the box and its owner
                // may then destroy it.
                texts_ << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start(5);
    }
    // A reference to the live list. Tests note its size before a step and look only at the entries
    // added after that.
    const QStringList& Texts() const { return texts_; }

private:
    QStringList texts_;
    QTimer timer_;
};

// Answers a single message box, for commands that open it before they return. It has to be created
// before the command: its timer fires in the first event loop that runs, which is then the box's
// own. If no box is open at that moment, the text stays empty and no later box is answered, so a
// second box needs a second closer.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                text_ = box->text();
                // Everything about the box that a test may want goes into one line, so that a
                // single comparison covers it and a mismatch shows the whole look at once.
                look_ = QStringLiteral("icon %1, buttons %2, OK %3, modal %4, parent %5")
                            .arg(box->icon() == QMessageBox::NoIcon ? "none" : "shown")
                            .arg(box->buttons().size())
                            .arg(box->button(QMessageBox::Ok) != nullptr ? "yes" : "no")
                            .arg(box->isModal() ? "yes" : "no")
                            .arg(box->parentWidget() == nullptr ? "none" : "window");
                // Position and screen are taken while the box is still open. The frame is
                // included, since centring is judged on the box as the user sees it.
                placement_ = box->frameGeometry();
                screenArea_ = box->screen()->geometry();
                box->button(QMessageBox::Ok)->click();
            }
        });
    }
    const QString& Text() const { return text_; }
    const QString& Look() const { return look_; }
    // Where the box stood, and the screen it stood on.
    QRect Placement() const { return placement_; }
    QRect ScreenArea() const { return screenArea_; }

private:
    QString text_;
    QString look_;
    QRect placement_;
    QRect screenArea_;
};

// Notes the move count whenever the watched widget receives an event of the
// given type.
class EventWatch : public QObject {
public:
    // Installs itself as a filter on the widget, so the widget has to exist already. A test that
    // replaces the window must do so first and create its watches afterwards.
    EventWatch(QWidget* widget, QEvent::Type type) : type_(type) {
        widget->installEventFilter(this);
    }
    // One entry for each event of the watched type, in order of arrival; LabelTexts gains an entry
    // alongside it only when the widget is a label.
    std::vector<std::int32_t> MoveCounts;
    QStringList LabelTexts;

protected:
    // A filter runs before the widget handles the event, so the move count noted for a press is
    // the one before that press plays: a first press in a new game is noted as 4, not 5. Returning
    // false lets the event go on to the widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_) {
            MoveCounts.push_back(Game.MoveCount);
            if (auto* label = qobject_cast<QLabel*>(watched)) {
                LabelTexts << label->text();
            }
        }
        return false;
    }

private:
    QEvent::Type type_;
};

// Counts the stones on the board itself instead of trusting Game.MoveCount, so that the two can be
// checked against each other.
int OccupiedSquares() {
    int count = 0;
    for (int x = 0; x < BoardWidth; ++x) {
        for (int y = 0; y < BoardHeight; ++y) {
            count += Cells[x][y].Color != NoPlayer ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class TestWindow : public QObject, WindowFixture {
    Q_OBJECT

private:
    // Queues the press instead of delivering it, as input arriving while a command runs would be.
    // It reaches the board only when posted events are next handed out. The event must come from
    // new, because the queue takes ownership and deletes it.
    void PostBoardPress(QPoint pixel) {
        QCoreApplication::postEvent(
            form->imageGo, new QMouseEvent(QEvent::MouseButtonPress, QPointF(pixel),
                                           form->imageGo->mapToGlobal(QPointF(pixel)),
                                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }
    // Delivered at once, so the move has been handled when this returns. There is no release: the
    // press alone plays.
    void PressBoard(QPoint pixel, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(form->imageGo, button, {}, pixel);
    }
    // Centre of a square on the 8 x 8 board, whose squares are 50 pixels wide: (4, 2) gives (225,
    // 125). Boards of another size need their own pixels, as in the tests with a 2 x 2 board.
    QPoint PixelOf(int x, int y) const { return QPoint(50 * x + 25, 50 * y + 25); }
    // A window made afresh keeps the pause it was built with.
    void UseTheWindowsOwnPause() {
        // The new window is built before the assignment destroys the old one. Form1 then has to be
        // pointed at the new window, or it would still name the destroyed one.
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // QTest takes whole pixels only; a scaled screen reports fractions.
    void PressBoardAt(QPointF position, Qt::MouseButtons held = Qt::LeftButton) {
        // Takes the button that is pressed apart from the buttons that are held, so that a press
        // with a second button already down can be imitated.
        QMouseEvent press(QEvent::MouseButtonPress, position, form->imageGo->mapToGlobal(position),
                          Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(form->imageGo, &press);
    }

    // The file is dropped onto the window, as from a file manager.
    void DropFile(const QMimeData& file) {
        const QPointF middle = QPointF(form->rect().center());
        QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &file, Qt::LeftButton,
                              Qt::NoModifier);
        // The entry has to come first: Qt passes a drop on only to a widget that has accepted the
        // drag entering it. Both events only borrow the file data, so the caller keeps it alive
        // until this returns.
        QApplication::sendEvent(form.get(), &enter);
        QDropEvent event(middle, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &event);
    }

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void startState() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Wendescheibe"));
        QCOMPARE(form->centralWidget()->size(), QSize(434, 470));
        // Equal smallest and largest sizes mean that the user cannot resize the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->labelZuege->text(), QStringLiteral("4"));
        QCOMPARE(form->labelBewertung->text(), QStringLiteral("2 vs. 2"));
        // The picture is 25 x 25 pixels, so (12, 12) is the middle of the disc. Player 0 begins.
        QCOMPARE(form->imageAktiv->Picture().pixelColor(12, 12), StoneColour(0));
        QVERIFY(form->KI2->isChecked());
        QVERIFY(form->Mussdrehen1->isChecked());
        // isHidden asks about the button's own state, whereas isVisible would also depend on the
        // window around it being shown.
        QVERIFY(form->speedNeu->isHidden());
        QVERIFY(!form->speedKI->isHidden());
        QCOMPARE(form->imageGo->Picture().size(), QSize(401, 401));
        QCOMPARE(form->font().family(), QStringLiteral("Georgia"));
        QCOMPARE(form->font().pixelSize(), 11);
    }

    void controlGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("imageGo") << "imageGo" << QRect(16, 16, 401, 401);
        QTest::newRow("imageAktiv") << "imageAktiv" << QRect(24, 432, 25, 25);
        QTest::newRow("speedNeu") << "speedNeu" << QRect(272, 432, 65, 25);
        QTest::newRow("speedKI") << "speedKI" << QRect(352, 432, 65, 25);
    }
    void controlGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        // The data rows carry names and not pointers, because the rows are made once, before init
        // creates the window that the row will use. The name is turned into the widget of the
        // current window here.
        const std::map<QString, QWidget*> controls = {{"imageGo", form->imageGo},
                                                      {"imageAktiv", form->imageAktiv},
                                                      {"speedNeu", form->speedNeu},
                                                      {"speedKI", form->speedKI}};
        QCOMPARE(controls.at(name)->geometry(), geometry);
    }

    // The status disc shows the window's background around the disc: the
    // white of its picture is keyed out in every column and row, the disc
    // itself is not.
    void statusDiscKeyedOutAroundTheDisc() {
        // Compares the picture as drawn with the window as shown, pixel by pixel. White pixels
        // must have turned into the window's background, and the others must come through
        // unchanged.
        const QImage picture = form->imageAktiv->Picture();
        const QImage shot = form->centralWidget()->grab().toImage();
        const QPoint origin = form->imageAktiv->pos();
        // Sampled two pixels left of the control, where nothing but the window's own background is
        // drawn.
        const QColor background = shot.pixelColor(origin - QPoint(2, 0));
        // With a white background a keyed pixel and one that was not keyed would look alike, and
        // the loop below would prove nothing.
        QVERIFY(background != QColor(Qt::white));
        int keyed = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor drawn = picture.pixelColor(x, y);
                const QColor shown = shot.pixelColor(origin + QPoint(x, y));
                if (drawn == QColor(Qt::white)) {
                    ++keyed;
                    QVERIFY2(shown == background,
                             qPrintable(QStringLiteral("white at %1, %2").arg(x).arg(y)));
                } else {
                    QCOMPARE(shown, drawn);
                }
            }
        }
        // Makes sure the loop had something to check: the corner is white, and more than four
        // pixels were keyed, so not merely one in each corner.
        QVERIFY(picture.pixelColor(0, 0) == QColor(Qt::white) && keyed > 4);
        QCOMPARE(shot.pixelColor(origin + QPoint(12, 12)), StoneColour(Game.Player));
    }

    // "Neu" (shown once a game is over) and "Zieh": the glyph at its full
    // 16 pixels, and the caption beside it.
    void buttonsShowGlyphAndCaption_data() {
        QTest::addColumn<bool>("neu");
        QTest::newRow("Neu") << true;
        QTest::newRow("Zieh") << false;
    }
    void buttonsShowGlyphAndCaption() {
        QFETCH(bool, neu);
        if (neu) {
            // A 2 x 1 board that is already full. Loading it does not go through a move, so the
            // winner is set by hand and Anzeige brings the window, and with it the Neu button, up
            // to date.
            QCOMPARE(LoadBoardText("xo\r\n"), LoadResult::Loaded);
            Game.Winner = 0;
            form->Anzeige();
        }
        QToolButton* button = neu ? form->speedNeu : form->speedKI;
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), neu ? QStringLiteral("Neu") : QStringLiteral("Zieh"));
        const QImage glyph = (neu ? NeuGlyph() : ZiehGlyph())
                                 .pixmap(16, 16)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        const QImage shot = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The glyph is searched for at every position in the button, so the test does not depend
        // on the margins of the style. A glyph drawn larger or smaller would match nowhere.
        std::optional<QPoint> found;
        for (int top = 0; !found && top + 16 <= shot.height(); ++top) {
            for (int left = 0; !found && left + 16 <= shot.width(); ++left) {
                bool same = true;
                for (int y = 0; same && y < 16; ++y) {
                    for (int x = 0; same && x < 16; ++x) {
                        const QRgb pixel = glyph.pixel(x, y);
                        // Only fully opaque glyph pixels are compared, since the button's face
                        // shows through the others. The mask drops the alpha byte, leaving red,
                        // green and blue.
                        same = qAlpha(pixel) != 255 ||
                               (shot.pixel(left + x, top + y) & RGB_MASK) == (pixel & RGB_MASK);
                    }
                }
                if (same) {
                    found = QPoint(left, top);
                }
            }
        }
        QVERIFY2(found.has_value(), "the glyph is not shown at 16 x 16 pixels");
        // The caption's letters: dark pixels right of the glyph.
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y) {
            // The glyph fills 16 columns from found->x(), so the count begins one column beyond
            // its right edge and none of its own dark pixels are taken for letters.
            for (int x = found->x() + 17; x < shot.width(); ++x) {
                ink += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
            }
        }
        QVERIFY2(ink > 10, qPrintable(QStringLiteral("%1 dark pixels beside the glyph").arg(ink)));
    }

    // The move counter's number follows every move on the screen.
    void moveCounterFollowsTheMoves() {
        // Without the computer's answer each step makes exactly one move: the press brings the
        // count to 5 and the Zieh button to 6.
        form->KI2->setChecked(false);
        PressBoard(PixelOf(4, 2));
        QCOMPARE(Game.MoveCount, 5);
        QCoreApplication::processEvents();
        // A command that switched off a widget's updates and did not switch them on again would
        // leave a stale number on the screen, even though text() already gives the new one.
        QVERIFY(form->labelZuege->updatesEnabled());
        QVERIFY(form->imageAktiv->updatesEnabled());
        form->speedKI->click();
        QCoreApplication::processEvents();
        QCOMPARE(Game.MoveCount, 6);
        QVERIFY(form->labelZuege->updatesEnabled());
        QCOMPARE(form->labelZuege->text(), QStringLiteral("6"));
    }

    // Out of memory inside a command: the user is told, the command ends
    // there, and the program goes on; the next move plays.
    void outOfMemoryInACommandShown_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("the pause") << "pause";
        QTest::newRow("the thinking's start") << "thinking";
        QTest::newRow("the computer's choice") << "choice";
        QTest::newRow("the reading's start") << "reading";
    }
    // Throws bad_alloc from one of four places, then checks the message, the state of the game,
    // and that the next command still works. In the first three rows the human's stone is already
    // down when the failure comes. In the last the load fails first and the click then plays.
    // Either way the count is 5.
    void outOfMemoryInACommandShown() {
        QFETCH(QString, where);
        const auto think = form->Think;
        if (where == "pause") {
            OnPause([](int) { throw std::bad_alloc(); });
        } else if (where == "thinking") {
            form->Think = [](const std::function<void(const TForm1::TChoice&)>&) {
                throw std::bad_alloc();
            };
        } else if (where == "choice") {
            form->Think = [](const std::function<void(const TForm1::TChoice&)>& then) {
                // The thinking starts normally here and hands over a choice that throws only when
                // it is called, so the failure comes up where the window asks for the square.
                then([]() -> TPoint { throw std::bad_alloc(); });
            };
        }
        // Created before the load and the press, since either may be the command that opens the
        // box.
        MessageBoxCloser closer;
        if (where == "reading") {
            // Memory or a thread refused before the reading starts.
            form->ReadFile = [](const std::string&,
                                const std::function<void(const TForm1::TReading&)>&) {
                throw std::bad_alloc();
            };
            chosenFile = QStringLiteral("stellung.txt");
            // The click after the load plays, and the computer does not
            // answer it.
            form->KI2->setChecked(false);
            form->Laden1->trigger();
        }
        PressBoard(PixelOf(4, 2));
        QCOMPARE(closer.Text(), QStringLiteral("Nicht genug Arbeitsspeicher für diesen Befehl."));
        QCOMPARE(Game.MoveCount, 5);
        // The pause and the thinking work again from here on, so the move to 6 shows that the
        // failed command left nothing blocked.
        OnPause([this](int milliseconds) { NotePause(milliseconds); });
        form->Think = think;
        form->KI1->trigger();
        QCOMPARE(Game.MoveCount, 6);
    }

    // Out of memory at any allocation of the thread that reads a loaded
    // file, handing the board back included: the user is told, or hears the
    // reading's own answer for a board too large, and the program goes on;
    // nothing ends it. Every allocation that thread makes fails once. The
    // file is dropped: a file dialog would start a thread of Qt's own.
    void outOfMemoryWhileReadingShown() {
#ifndef __linux__
        QSKIP("the worker's allocations are told from Qt's threads on Linux only");
#endif
        form->ReadFile = windowReadFile;
        form->KI2->setChecked(false);
        QTemporaryDir folder;
        // Twelve columns and, with the loop below, twelve rows. A new game has 8, so a BoardWidth
        // of 12 can only come from this file.
        QByteArray rows = "xo----------\r\n";
        for (int y = 1; y < 12; ++y) {
            rows += "------------\r\n";
        }
        QMimeData file;
        file.setUrls(
            {QUrl::fromLocalFile(WriteFile(folder, QStringLiteral("stellung.txt"), rows))});
        const auto drop = [&] { DropFile(file); };
        const MessageRecorder recorder;
        const QStringList& messages = recorder.Texts();
        // A first run in which nothing fails counts the allocations; the loop then repeats the
        // drop once for each number from 0 to that count less one.
        allocationfaults::Arm(-1);
        drop();
        QTRY_COMPARE(BoardWidth, 12);
        const long allocations = allocationfaults::Disarm();
        QVERIFY(allocations > 0);
        for (long failing = 0; failing < allocations; ++failing) {
            // The window still takes commands.
            form->Neu1->trigger();
            form->KI1->trigger();
            // The new game has 4 stones and the computer's move makes 5. The loaded board is gone
            // as well, so every round starts from the same position.
            QTRY_COMPARE(Game.MoveCount, 5);
            // Both marks are taken after the new game and its move, so that only the answer to the
            // drop can change them.
            const QString said = form->Spoken();
            const qsizetype shown = messages.size();
            allocationfaults::Arm(failing);
            drop();
            // Either answer will do: a message box or a change in what Spoken returns. Which of
            // the two comes depends on the allocation that failed.
            QTRY_VERIFY2(messages.size() > shown || form->Spoken() != said,
                         qPrintable(QStringLiteral("allocation %1 of %2 failed, nothing came")
                                        .arg(failing)
                                        .arg(allocations)));
            // Disarmed only after the answer has come, because the reading runs on beyond drop()
            // and its allocations are still being numbered until then.
            allocationfaults::Disarm();
            for (qsizetype i = shown; i < messages.size(); ++i) {
                QCOMPARE(messages[i],
                         QStringLiteral("Nicht genug Arbeitsspeicher für diesen Befehl."));
            }
        }
    }

    // Out of memory at any allocation of the thread on which the computer
    // chooses, handing its choice back included: the user is told, or the
    // move is made, and the game does not wait for the computer: the next
    // command plays at once.
    void outOfMemoryWhileThinkingShown() {
#ifndef __linux__
        QSKIP("the worker's allocations are told from Qt's threads on Linux only");
#endif
        // The fixture's thinking is needed again in every round: the run under test uses
        // windowThink, while the check after it needs a move that is finished when trigger
        // returns.
        const auto think = form->Think;
        form->KI2->setChecked(false);
        const MessageRecorder recorder;
        const QStringList& messages = recorder.Texts();
        form->Think = windowThink;
        // Counts the allocations of one undisturbed move; the move itself has to succeed, which
        // the wait for 5 confirms.
        allocationfaults::Arm(-1);
        form->KI1->trigger();
        QTRY_COMPARE(Game.MoveCount, 5);
        const long allocations = allocationfaults::Disarm();
        QVERIFY(allocations > 0);
        for (long failing = 0; failing < allocations; ++failing) {
            form->Think = windowThink;
            // Puts the count back to 4, so that a 5 below means that this round's move was made
            // despite the failure.
            form->Neu1->trigger();
            const qsizetype shown = messages.size();
            allocationfaults::Arm(failing);
            form->KI1->trigger();
            QTRY_VERIFY2(messages.size() > shown || Game.MoveCount == 5,
                         qPrintable(QStringLiteral("allocation %1 of %2 failed, nothing came")
                                        .arg(failing)
                                        .arg(allocations)));
            allocationfaults::Disarm();
            for (qsizetype i = shown; i < messages.size(); ++i) {
                QCOMPARE(messages[i],
                         QStringLiteral("Nicht genug Arbeitsspeicher für diesen Befehl."));
            }
            // The count is 4 if the choice failed and 5 if the move was made, so the check is
            // relative. It compares at once, without waiting: if the window still waited for the
            // computer, this command would not add a move.
            form->Think = think;
            const std::int32_t moves = Game.MoveCount;
            form->KI1->trigger();
            QCOMPARE(Game.MoveCount, moves + 1);
        }
    }

    // Out of memory at any allocation that the window's thread makes while
    // a loaded board or the computer's choice is handed back to it: the user
    // is told, or the command goes on, and the input held back meanwhile is
    // released, so that the next command plays at once.
    void outOfMemoryInTheHandBackShown_data() {
        QTest::addColumn<bool>("loading");
        QTest::newRow("a loaded board") << true;
        QTest::newRow("the computer's choice") << false;
    }
    // A first hand-back is counted, then the command is repeated with each of its allocations
    // failing in turn. Both rows share the loop and differ only in what start does and in what
    // shows success: a board 3 squares wide, or a fifth stone.
    void outOfMemoryInTheHandBackShown() {
#ifndef __linux__
        QSKIP("the program's own allocations are told from Qt's on Linux only");
#endif
        QFETCH(bool, loading);
        const QString outOfMemory =
            QStringLiteral("Nicht genug Arbeitsspeicher für diesen Befehl.");
        const auto think = form->Think;
        form->ReadFile = windowReadFile;
        form->KI2->setChecked(false);
        QTemporaryDir folder;
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(
            WriteFile(folder, QStringLiteral("stellung.txt"), "xo-\r\n---\r\n---\r\n"))});
        // Only begins the command. The result comes back later as a call queued to the window,
        // which is what QueuedCallAllocations waits for.
        const auto start = [&] {
            if (loading) {
                DropFile(file);
            } else {
                form->Think = windowThink;
                form->KI1->trigger();
            }
        };
        const MessageRecorder recorder;
        const QStringList& messages = recorder.Texts();
        long allocations = 0;
        {
            // Created before start(), since it drops calls queued earlier from the count and would
            // miss a result that was handed back before the filter was in place.
            QueuedCallAllocations counting(form.get(), -1);
            start();
            QTRY_VERIFY(counting.Calls() > 0);
            allocations = counting.Numbered();
        }
        // The counted run must have gone through to the end; otherwise the number would cover only
        // part of the hand-back.
        QVERIFY(loading ? BoardWidth == 3 : Game.MoveCount == 5);
        QVERIFY(allocations > 0);
        for (long failing = 0; failing < allocations; ++failing) {
            form->Think = think;
            // Back to 8 columns and 4 stones, so that the sign of success from the round before
            // cannot be mistaken for this one's.
            form->Neu1->trigger();
            const qsizetype shown = messages.size();
            {
                QueuedCallAllocations numbering(form.get(), failing);
                start();
                QTRY_VERIFY(numbering.Calls() > 0);
            }
            // The first hand-back numbers more than later ones, which find
            // some of their room made already: where nothing failed, the
            // command went on.
            const QStringList said = messages.mid(shown);
            const bool goneOn = loading ? BoardWidth == 3 : Game.MoveCount == 5;
            // Silence is accepted only if the command did its work, and a message only if it is
            // the single out-of-memory one. Two boxes, or a command that ends without a word, fail
            // the test.
            QVERIFY2(said.isEmpty() ? goneOn : said == QStringList{outOfMemory},
                     qPrintable(QStringLiteral("allocation %1 of %2: %3")
                                    .arg(failing)
                                    .arg(allocations)
                                    .arg(said.join(QLatin1Char(' ')))));
            form->Think = think;
            form->Neu1->trigger();
            form->KI1->trigger();
            // 4 stones from the new game and one move. If input were still being held back, the
            // count would not be 5 when this line is reached.
            QCOMPARE(Game.MoveCount, 5);
        }
    }

    void labelsSitWhereTheyShould() {
        QCOMPARE(form->labelZuege->pos(), QPoint(56, 436));
        QCOMPARE(form->labelBewertung->pos(), QPoint(96, 436));
        // They size themselves to their text.
        QCOMPARE(form->labelBewertung->width(), form->labelBewertung->sizeHint().width());
    }

    void menuEntries() {
        const QList<QAction*> menus = form->MainMenu1->actions();
        QStringList menuCaptions;
        for (QAction* menu : menus) {
            menuCaptions << menu->text();
        }
        QCOMPARE(menuCaptions, (QStringList{"Spiel", "Einstellung", "Aktion", "Info"}));

        // Flattens all the menus into one list, with a suffix for each property that is set. The
        // comparison thereby fixes the order of the entries, which of them are hidden or checked,
        // and that none has a shortcut.
        QStringList entries;
        for (QAction* menu : menus) {
            for (QAction* entry : menu->menu()->actions()) {
                entries << entry->text() + (entry->isVisible() ? "" : " (hidden)") +
                               (entry->isChecked() ? " (checked)" : "") +
                               (entry->icon().isNull() ? "" : " (picture)") +
                               (entry->shortcut().isEmpty() ? "" : " (shortcut)");
            }
        }
        QCOMPARE(entries,
                 (QStringList{"Neu (picture)", "Laden (hidden) (picture)",
                              "Speichern (hidden) (picture)", "Beenden (picture)", "KI (checked)",
                              "Muss drehen (checked)", "Zieh (picture)", "Tipp (picture)",
                              "Simulation (picture)", "Hilfe (picture)", "Über (picture)"}));
        QVERIFY(form->KI2->font().bold());
        QCOMPARE(form->ImageList1.size(), std::size_t{10});
        for (const QIcon& picture : form->ImageList1) {
            QVERIFY(!picture.isNull());
        }
    }

    // On the 8 x 8 board a square is 50 pixels wide and the line at its right belongs to it. Apart
    // from pixel 0, the square is therefore (pixel - 1) / 50, cut to a whole number: 50 gives 0,
    // 51 gives 1, 350 gives 6 and 400 gives 7.
    void clickMapping_data() {
        QTest::addColumn<int>("pixel");
        QTest::addColumn<int>("square");
        QTest::newRow("left edge") << 0 << 0;
        QTest::newRow("grid line belongs left") << 50 << 0;
        QTest::newRow("first pixel right of line") << 51 << 1;
        QTest::newRow("line between 6 and 7") << 350 << 6;
        QTest::newRow("last pixel") << 400 << 7;
    }
    void clickMapping() {
        QFETCH(int, pixel);
        QFETCH(int, square);
        form->KI2->setChecked(false);
        // Without the rule every empty square may be played, also those along the edge that flip
        // nothing.
        Game.MustFlip = false;
        // Row 1 and column 1 are empty along the whole board.
        PressBoard(QPoint(pixel, 60));
        QCOMPARE(Game.History.back(), MakePoint(square, 1));
        // Swaps the axes, so that columns and rows are both checked. For square 1 both presses
        // fall on (1, 1); the second is refused as occupied, and the last move in the history is
        // still the one at (1, 1).
        PressBoard(QPoint(60, pixel));
        QCOMPARE(Game.History.back(), MakePoint(1, square));
    }

    // A logical pixel covers several device pixels on a scaled screen; every
    // one of them, the grid line's included, plays the same square.
    void fractionalClickMapping_data() {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("devicePixel");
        QTest::addColumn<int>("square");
        struct Row {
            qreal scale;
            int devicePixel;
            int square;
        };
        // Each group lies around the grid line at logical pixel 50. At scale 1.5, device pixel 76
        // is 50.67 and still belongs to square 0, while 77 is 51.33 and belongs to square 1. The
        // fraction is therefore dropped before the grid line is considered. The last row of each
        // scale is the board's outermost device pixel.
        const Row rows[] = {
            {2, 100, 0},   {2, 101, 0},   {2, 102, 1},   {2, 700, 6},   {2, 701, 6},
            {2, 702, 7},   {2, 801, 7},   {1.5, 75, 0},  {1.5, 76, 0},  {1.5, 77, 1},
            {1.5, 601, 7}, {1.25, 62, 0}, {1.25, 63, 0}, {1.25, 64, 1}, {1.25, 501, 7},
        };
        for (const Row& row : rows) {
            QTest::addRow("scale %g, device pixel %d", row.scale, row.devicePixel)
                << row.scale << row.devicePixel << row.square;
        }
    }
    void fractionalClickMapping() {
        QFETCH(qreal, scale);
        QFETCH(int, devicePixel);
        QFETCH(int, square);
        form->KI2->setChecked(false);
        Game.MustFlip = false;
        const qreal position = devicePixel / scale;
        // Row 1 and column 1 are empty along the whole board.
        PressBoardAt(QPointF(position, 60.5));
        QCOMPARE(Game.History.back(), MakePoint(square, 1));
        PressBoardAt(QPointF(60.5, position));
        QCOMPARE(Game.History.back(), MakePoint(1, square));
    }

    // With a button held, Qt delivers further presses to the board wherever
    // the pointer is, also beyond its edges.
    void pressJustOutsideTheBoardDoesNothing_data() {
        // The picture covers positions from 0 up to, but not including, 401. The small negative
        // values matter because cutting -0.5 to a whole number gives 0, which would be a square of
        // the board. The far position does not fit into an int.
        QTest::addColumn<QPointF>("position");
        QTest::newRow("left") << QPointF(-0.5, 200);
        QTest::newRow("left, whole pixel") << QPointF(-1, 200);
        QTest::newRow("above") << QPointF(200, -0.25);
        QTest::newRow("right") << QPointF(401, 200);
        QTest::newRow("right, fraction") << QPointF(401.5, 200);
        QTest::newRow("below") << QPointF(200, 401);
        QTest::newRow("below, fraction") << QPointF(200, 401.75);
        QTest::newRow("far away") << QPointF(-1e12, 1e12);
    }
    void pressJustOutsideTheBoardDoesNothing() {
        QFETCH(QPointF, position);
        // With the rule on, a press wrongly taken for an edge square could be refused for flipping
        // nothing, and the mistake would not show. (0, 3), for instance, is empty and would be
        // played now.
        Game.MustFlip = false;
        const std::string before = BoardText();
        PressBoardAt(position, Qt::LeftButton | Qt::RightButton);
        QCOMPARE(BoardText(), before);
        QCOMPARE(Game.MoveCount, 4);
        QVERIFY(pauses.empty());
    }

    void everyButtonPlays_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void everyButtonPlays() {
        QFETCH(Qt::MouseButton, button);
        form->KI2->setChecked(false);
        PressBoard(PixelOf(4, 2), button);
        // Player 0 sets on (4, 2) and thereby flips (4, 3), the stone between it and (4, 4).
        QCOMPARE(Cells[4][2].Color, TStone{0});
        QCOMPARE(Cells[4][3].Color, TStone{0});
        QCOMPARE(form->labelZuege->text(), QStringLiteral("5"));
        // Player 0 now holds four stones, the two from the start, the new one and the flipped one;
        // player 1 has one left. The label gives player 1's number first.
        QCOMPARE(form->labelBewertung->text(), QStringLiteral("1 vs. 4"));
    }

    void refusedClickDoesNothing_data() {
        QTest::addColumn<QPoint>("square");
        QTest::newRow("occupied") << QPoint(3, 3);
        QTest::newRow("flips nothing") << QPoint(0, 0);
    }
    void refusedClickDoesNothing() {
        QFETCH(QPoint, square);
        // The computer's answer is left on here, so a refused click that still counted as a turn
        // would show up as a pause or as an extra move.
        PressBoard(PixelOf(square.x(), square.y()));
        QVERIFY(pauses.empty());
        QCOMPARE(Game.MoveCount, 4);
        QCOMPARE(Game.Player, TStone{0});
    }

    void computerAnswersAfterThePause() {
        PressBoard(PixelOf(4, 2));
        QCOMPARE(pauses.size(), std::size_t{1});
        QCOMPARE(pauses[0].milliseconds, 1000);
        // The human's stone was on the board during the pause, the answer not yet.
        QCOMPARE(pauses[0].moveCountDuringPause, 5);
        QCOMPARE(Game.MoveCount, 6);
        QCOMPARE(Game.Player, TStone{0});
        // The last entry in the history is the computer's move, and its square must hold player
        // 1's stone.
        QCOMPARE(Cells[Game.History.back().X][Game.History.back().Y].Color, TStone{1});
    }

    void withoutKiOnlyThePause() {
        // Goes through the menu entry, as a user would, where other tests only set the mark with
        // setChecked.
        form->KI2->trigger();
        QVERIFY(!form->KI2->isChecked());
        PressBoard(PixelOf(4, 2));
        QCOMPARE(pauses.size(), std::size_t{1});
        QCOMPARE(pauses[0].milliseconds, 1000);
        QCOMPARE(Game.MoveCount, 5);
        QCOMPARE(Game.Player, TStone{1});
    }

    void humanMoveThatFillsTheBoardGetsNoAnswer() {
        // Three of four squares are taken and player 1 is to move. That player would flip nothing
        // at the last square, so the rule is switched off to let the move through.
        QCOMPARE(LoadBoardText("xo\r\nx-\r\n"), LoadResult::Loaded);
        Game.MustFlip = false;
        form->Anzeige();
        QCOMPARE(Game.Player, TStone{1});
        // On a 2 x 2 board a square is 200 pixels wide, so this is the free square (1, 1).
        PressBoard(QPoint(300, 300));
        // The pause still comes after the last human move; what must not follow it is an answer
        // from the computer, which would have no square left.
        QCOMPARE(pauses.size(), std::size_t{1});
        QVERIFY(Game.Winner != NoPlayer);
        QCOMPARE(Game.MoveCount, 4);
        QVERIFY(!form->speedNeu->isHidden());
    }

    // One click is one move for whoever is to play. Although the answer setting is on, no pause
    // and no second move follow, so the same command then plays for the other side.
    void ziehMakesOneMove() {
        QTest::mouseClick(form->speedKI, Qt::LeftButton);
        QCOMPARE(Game.MoveCount, 5);
        QCOMPARE(Game.Player, TStone{1});
        QVERIFY(pauses.empty());
        form->KI1->trigger();
        QCOMPARE(Game.MoveCount, 6);
    }

    void playOutToTheEnd_data() {
        QTest::addColumn<bool>("byRightButton");
        QTest::newRow("Simulation") << false;
        QTest::newRow("right button on Zieh") << true;
    }
    // Simulation and a right press on Zieh must do the same: play both sides until the board is
    // full.
    void playOutToTheEnd() {
        QFETCH(bool, byRightButton);
        form->KI2->setChecked(false);
        if (byRightButton) {
            QTest::mousePress(form->speedKI, Qt::RightButton);
            QTest::mouseRelease(form->speedKI, Qt::RightButton);
        } else {
            form->Simulation1->trigger();
        }
        QCOMPARE(Game.MoveCount, 64);
        QCOMPARE(OccupiedSquares(), 64);
        QVERIFY(Game.Winner == 0 || Game.Winner == 1);
        // 64 squares less the 4 starting stones are 60 moves, with one short pause for each, the
        // last move included.
        QCOMPARE(pauses.size(), std::size_t{60});
        QCOMPARE(pauses.front().milliseconds, 10);
        QCOMPARE(form->labelZuege->text(), QStringLiteral("64"));
        QVERIFY(!form->speedNeu->isHidden());
        // Read near the left edge of the disc and not in its middle, where the running game's
        // colour is checked.
        QCOMPARE(form->imageAktiv->Picture().pixelColor(3, 12), StoneColour(Game.Winner));

        // Once the game is over nothing moves any more.
        QTest::mouseClick(form->speedKI, Qt::LeftButton);
        form->Simulation1->trigger();
        QCOMPARE(Game.MoveCount, 64);
        QCOMPARE(pauses.size(), std::size_t{60});
    }

    // The middle button on Zieh does nothing at all: it neither makes the single move of a left
    // click nor starts the play-out of a right one.
    void leftPressOnZiehDoesNotPlayOut() {
        QTest::mousePress(form->speedKI, Qt::MiddleButton);
        QTest::mouseRelease(form->speedKI, Qt::MiddleButton);
        QCOMPARE(Game.MoveCount, 4);
    }

    void hintMarksALegalSquareUntilTheNextStone() {
        form->ipp1->trigger();
        QVERIFY(OnBoard(Game.Hint));
        QVERIFY(IsLegalMove(Game.Player, Game.Hint.X, Game.Hint.Y));
        // The hint is drawn at the square's centre in the colour of the player to move, here
        // player 0.
        const QPoint hintCentre(50 * Game.Hint.X + 25, 50 * Game.Hint.Y + 25);
        QCOMPARE(form->imageGo->Picture().pixelColor(hintCentre), StoneColour(0));

        form->KI2->setChecked(false);
        PressBoard(PixelOf(4, 2));
        // (-1, -1) stands for no hint. Any stone set clears it, not only one on the hinted square.
        QCOMPARE(Game.Hint, MakePoint(-1, -1));
    }

    void mustFlipSwitch() {
        // The command shows its explanation each time it is used, so each of the two triggers in
        // this test needs a closer of its own; otherwise the second box would wait for ever.
        MessageBoxCloser closer;
        form->Mussdrehen1->trigger();
        QCOMPARE(closer.Text(),
                 QStringLiteral("Ist diese Einstellung aktiviert, so können nur Züge ausgeführt "
                                "werden, die mindestens ein Plättchen des Gegners drehen! Nur "
                                "falls dies nicht möglich ist, darf man auch auf ein anderes Feld "
                                "setzen!"));
        QVERIFY(!form->Mussdrehen1->isChecked());
        QVERIFY(!Game.MustFlip);

        // The mark is the setting: a new game keeps the rule the menu shows.
        form->Neu1->trigger();
        QVERIFY(!Game.MustFlip);
        form->KI2->setChecked(false);
        // A corner press flips nothing at the start, so the move is accepted only because the rule
        // is off.
        PressBoard(PixelOf(0, 0));
        QCOMPARE(Game.MoveCount, 5);

        MessageBoxCloser second;
        form->Mussdrehen1->trigger();
        QCOMPARE(second.Text(), closer.Text());
        QVERIFY(Game.MustFlip);
    }

    void newGameDropsTheRunningGame() {
        form->KI2->setChecked(false);
        PressBoard(PixelOf(4, 2));
        form->ipp1->trigger();
        // The button is hidden while a game runs, so it is shown by hand here to be clicked. The
        // last check is that the new game hides it again.
        form->speedNeu->show();
        QTest::mouseClick(form->speedNeu, Qt::LeftButton);
        QCOMPARE(Game.MoveCount, 4);
        QCOMPARE(form->labelZuege->text(), QStringLiteral("4"));
        QCOMPARE(Game.Hint, MakePoint(-1, -1));
        QVERIFY(form->speedNeu->isHidden());
    }

    void helpMessage() {
        MessageBoxCloser closer;
        form->Hilfe1->trigger();
        QCOMPARE(
            closer.Text(),
            QStringLiteral(
                "Das Ziel des Spiels ist es, möglichst viele Plättchen der eigenen Farbe auf "
                "dem Feld zu haben. Die Spieler setzen abwechselnd. Wenn man durch seinen Zug "
                "eine Reihe von gegnerischen Steinen zwischen den eigenen einklemmt, darf man "
                "alle Plättchen des Gegners umdrehen (zur eigenen Farbe machen)! Das Spiel ist "
                "beendet, sobald alle Felder besetzt sind!"));
    }

    // The box stands in the middle of the screen, wherever the window is.
    // Offscreen, Qt centres it there by itself; the test is run once more on
    // a real X server, where Qt would place it over the window.
    void messageCentredOnTheScreen() {
        // In the corner of the screen, the middle of the window is far from the middle of the
        // screen, so a box placed over the window would be noticed.
        form->move(0, 0);
        MessageBoxCloser closer;
        form->Hilfe1->trigger();
        QVERIFY(!closer.Placement().isEmpty());
        // The box must be on the same screen as the window; centring on another one would
        // otherwise pass the next check.
        QVERIFY(closer.ScreenArea().contains(form->frameGeometry().center()));
        const QPoint offset = closer.Placement().center() - closer.ScreenArea().center();
        // One pixel is allowed, because a box and a screen whose sizes differ by an odd number
        // cannot share an exact centre.
        QVERIFY2(offset.manhattanLength() <= 1,
                 qPrintable(QStringLiteral("box at %1,%2 %3 x %4 on a %5 x %6 screen")
                                .arg(closer.Placement().x())
                                .arg(closer.Placement().y())
                                .arg(closer.Placement().width())
                                .arg(closer.Placement().height())
                                .arg(closer.ScreenArea().width())
                                .arg(closer.ScreenArea().height())));
    }

    void aboutMessageHasThreeLines() {
        MessageBoxCloser closer;
        form->ber1->trigger();
        // The text separates its lines with a carriage return and a line feed, so both have to be
        // in the split.
        const QStringList lines = closer.Text().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Wendescheibe ")), qPrintable(lines[0]));
    }

    // Each way the program comes says what holds for it: the Windows zip and
    // installer carry the source and README.txt, the Debian package only its
    // licence and README.md below share/doc, a build the source beside it.
    void aboutSaysWhatComesWithTheProgram_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("lastLine");
#ifdef Q_OS_WIN
        QTest::newRow("zip") << QString()
                             << "Der Quelltext liegt dem Programm bei; siehe README.txt.";
#else
        QTest::newRow("built from the source")
            << QString() << "Der Quelltext liegt dem Programm bei; siehe README.md.";
        QTest::newRow("installed package")
            << "share/doc/wendescheibe/copyright"
            << "Lizenz (MIT) und README.md liegen in %1/share/doc/wendescheibe.";
        QTest::newRow("an empty doc folder")
            << "share/doc/wendescheibe/.keep"
            << "Der Quelltext liegt dem Programm bei; siehe README.md.";
#endif
    }
    void aboutSaysWhatComesWithTheProgram() {
        QFETCH(QString, installed);
        QFETCH(QString, lastLine);
        QTemporaryDir prefix;
        // The program's folder is games below the prefix, with share/doc beside it, and that
        // folder is what AboutText is given. Using a temporary prefix keeps the result independent
        // of what is installed on the machine.
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("games")));
        if (!installed.isEmpty()) {
            const QString file = prefix.filePath(installed);
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QFile mark(file);
            // Opening for writing creates the file empty; its presence is all that this test sets
            // up.
            QVERIFY(mark.open(QIODevice::WriteOnly));
        }
        const QStringList lines =
            AboutText(prefix.filePath(QStringLiteral("games"))).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        // The expected line holds %1 where the prefix belongs, because the temporary folder's name
        // is not known when the rows are made. Lines without %1 stay as they are.
        QCOMPARE(lines[2], lastLine.replace(QStringLiteral("%1"), QDir::cleanPath(prefix.path())));
    }

    // Names reach the system as the dialog gives them, umlauts included:
    // wide names on Windows, the file system's encoding elsewhere.
    void saveAndLoadThroughTheDialogs_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain name") << QStringLiteral("stellung");
        QTest::newRow("umlauts and spaces") << QStringLiteral("Spielstand äöü ß.txt");
    }
    // Saves the starting position and checks it byte for byte, then puts another board into the
    // same file and loads that. Finally it leaves the dialog without a choice.
    void saveAndLoadThroughTheDialogs() {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString fileName = folder.filePath(name);
        chosenFile = fileName;
        form->Speichern1->trigger();
        QCOMPARE(dialogFolder, QCoreApplication::applicationDirPath());
        // Opened under exactly the chosen name, so an ending added to a name like stellung would
        // be noticed.
        QFile saved(fileName);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("--------\r\n--------\r\n--------\r\n---xo---\r\n"
                                             "---ox---\r\n--------\r\n--------\r\n--------\r\n"));
        saved.close();

        QFile other(fileName);
        QVERIFY(other.open(QIODevice::WriteOnly));
        // Plain line feeds and a board that is not square: saving writes carriage returns too,
        // while loading has to accept both forms. The 3 columns and 2 rows also show that width
        // and height are not swapped.
        other.write("xxo\nx--\n");
        other.close();
        form->Laden1->trigger();
        QCOMPARE(BoardWidth, 3);
        QCOMPARE(BoardHeight, 2);
        QCOMPARE(Game.Player, TStone{1});
        QCOMPARE(form->labelZuege->text(), QStringLiteral("4"));
        QCOMPARE(form->labelBewertung->text(), QStringLiteral("1 vs. 3"));

        // No chosen file stands for a cancelled dialog, after which the loaded board must still be
        // there.
        chosenFile.reset();
        form->Laden1->trigger();
        QCOMPARE(BoardWidth, 3);
    }

    void loadOfAMissingFileGivesANewGame() {
        // Changes the mark without running the command, which would open its message box. The new
        // game that replaces the missing file must take the rule from that mark.
        form->Mussdrehen1->setChecked(false);
        QTemporaryDir folder;
        chosenFile = folder.filePath("gibt-es-nicht");
        form->Laden1->trigger();
        QCOMPARE(BoardWidth, 8);
        QCOMPARE(Game.MoveCount, 4);
        QVERIFY(!Game.MustFlip);
    }

    void failedSaveShowsItsMessage() {
        QTemporaryDir folder;
        // The folder fehlt is never created, so the file cannot be written there.
        const QString fileName = folder.filePath("fehlt/stellung");
        chosenFile = fileName;
        form->KI2->setChecked(false);
        // One move is made first, so that a failed save that went back to the starting position
        // would be noticed.
        PressBoard(PixelOf(4, 2));
        const std::string before = BoardText();

        MessageBoxCloser closer;
        form->Speichern1->trigger();
        QVERIFY2(closer.Text().contains(QDir::toNativeSeparators(fileName)),
                 qPrintable(closer.Text()));
        QVERIFY2(closer.Text().contains("nicht gefunden"), qPrintable(closer.Text()));
        QCOMPARE(BoardText(), before);
        QCOMPARE(Game.MoveCount, 5);
    }

    // A pipe nobody writes: "Laden" gives a new game at once, "Speichern"
    // says why it refuses, and the pipe stays.
    void pipeThroughTheDialogs() {
#ifdef _WIN32
        QSKIP("Windows has no named pipes in its folders");
#else
        QTemporaryDir folder;
        const QString pipe = folder.filePath("rohr");
        QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        chosenFile = pipe;
        form->KI2->setChecked(false);
        PressBoard(PixelOf(4, 2));
        {
            // Opening a pipe for reading normally blocks until someone opens it for writing, which
            // nobody does here. The watchdog keeps such a hang from stopping the whole test run,
            // and its scope limits it to this one command.
            Watchdog watchdog("loading a pipe");
            form->Laden1->trigger();
        }
        QCOMPARE(Game.MoveCount, 4);
        QCOMPARE(form->labelZuege->text(), QStringLiteral("4"));

        MessageBoxCloser closer;
        {
            Watchdog watchdog("saving over a pipe");
            form->Speichern1->trigger();
        }
        QCOMPARE(closer.Text(), QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gespeichert "
                                               "werden: Das Ziel ist keine gewöhnliche Datei.")
                                    .arg(pipe));
        // Still there and still not a regular file, so the refused save neither removed the pipe
        // nor put a file in its place.
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
#endif
    }

    // A file size limit below the text (ulimit -f, as a quota can impose
    // too): the save is refused before a byte goes past the limit, so no
    // signal comes that would end a program that does not ignore it. The
    // message says why, the old file stays byte for byte under both its
    // names, and nothing is left beside it.
    void saveUnderAFileSizeLimit_data() {
        QTest::addColumn<bool>("secondLink");
        QTest::newRow("replaced by rename") << false;
        QTest::newRow("written in place, a second hard link") << true;
    }
    void saveUnderAFileSizeLimit() {
#ifdef _WIN32
        QSKIP("Windows has no file size limit for a process");
#else
        QFETCH(bool, secondLink);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // 1000 bytes stay below the limit of 1024 set later, so the old file is within it; the
        // repeating letters make any partial overwrite visible.
        QByteArray old;
        for (int i = 0; i < 1000; ++i) {
            old += char('a' + i % 26);
        }
        const QString file = WriteFile(folder, QStringLiteral("stellung.txt"), old);
        QVERIFY(!file.isEmpty());
        const QString second = folder.filePath(QStringLiteral("zweiter.txt"));
        if (secondLink) {
            QCOMPARE(
                link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()),
                0);
        }
        // 40 rows of 40 squares, each row with a two-byte line end when saved: 40 x 42 = 1680
        // bytes, which is above the limit.
        std::string board;
        for (int row = 0; row < 40; ++row) {
            board += std::string(40, row == 0 ? 'x' : row == 1 ? 'o' : '-') + "\n";
        }
        QCOMPARE(LoadBoardText(board), LoadResult::Loaded);
        form->Anzeige();
        QVERIFY(BoardText().size() > 1024);
        chosenFile = file;

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // A signal handler may write only to an object of this type, and a lambda used as a
        // handler cannot capture anything, so the counter is static. It keeps its value between
        // the rows of data and is therefore set to 0 again below.
        static volatile std::sig_atomic_t xfszRaised = 0;
        xfszRaised = 0;
        // The default action for this signal ends the process. With a counting handler in place, a
        // write past the limit becomes a failed check instead.
        const auto previous = std::signal(SIGXFSZ, [](int) { xfszRaised = xfszRaised + 1; });
        rlimit tight = saved;
        // Only the soft limit is lowered. The hard one stays as it was, so the process may raise
        // the soft limit again afterwards without special rights.
        tight.rlim_cur = 1024;
        const bool limited = setrlimit(RLIMIT_FSIZE, &tight) == 0;
        {
            MessageBoxCloser closer;
            form->Speichern1->trigger();
            // Limit and handler are put back before the first check, because a failing check
            // returns from the function at once and the later tests would otherwise run under the
            // tight limit.
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previous);
            QVERIFY(limited);
            QCOMPARE(int(xfszRaised), 0);
            QCOMPARE(closer.Text(),
                     QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gespeichert werden: Die "
                                    "Datei wäre größer, als das System erlaubt.")
                         .arg(file));
        }
        const auto bytes = [](const QString& name) {
            QFile saved(name);
            // The placeholder keeps a file that cannot be opened apart from one that is empty.
            return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray("(not read)");
        };
        QCOMPARE(bytes(file), old);
        QStringList names{QStringLiteral("stellung.txt")};
        if (secondLink) {
            QCOMPARE(bytes(second), old);
            names << QStringLiteral("zweiter.txt");
        }
        // Hidden entries are listed as well, so a temporary file left behind by the save is found
        // even if its name begins with a dot. The list comes sorted by name, the order in which
        // names was built.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            names);
#endif
    }

    void hugeLoadedBoardStaysUsable() {
        // 1000 columns and 3 rows in a picture 401 pixels wide, so a square is narrower than a
        // pixel.
        QCOMPARE(LoadBoardText(std::string(1000, '-') + "\n" + std::string(1000, 'x') + "\n" +
                               std::string(1000, 'o')),
                 LoadResult::Loaded);
        Game.MustFlip = false;
        form->KI2->setChecked(false);
        form->Anzeige();
        QCOMPARE(form->imageGo->Picture().size(), QSize(401, 401));
        PressBoard(QPoint(400, 10));
        // A column is 0.4 pixels wide. As on the small board the grid line belongs to the square
        // at its left, so pixel 400 counts as 399, and 399 / 0.4 = 997.5 is cut to 997.
        QCOMPARE(Game.History.back(), MakePoint(997, 0));
    }

    // The numbers are positions in ImageList1, counted from 0.
    void menuPictureNumbers_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("picture");
        QTest::newRow("Neu") << "Neu" << 1;
        QTest::newRow("Laden") << "Laden" << 7;
        QTest::newRow("Speichern") << "Speichern" << 6;
        QTest::newRow("Beenden") << "Beenden" << 0;
        QTest::newRow("Zieh") << "Zieh" << 4;
        QTest::newRow("Tipp") << "Tipp" << 8;
        QTest::newRow("Simulation") << "Simulation" << 9;
        QTest::newRow("Hilfe") << "Hilfe" << 2;
        QTest::newRow("Über") << "Über" << 3;
    }
    void menuPictureNumbers() {
        QFETCH(QString, caption);
        QFETCH(int, picture);
        QAction* entry = nullptr;
        for (QAction* menu : form->MainMenu1->actions()) {
            for (QAction* candidate : menu->menu()->actions()) {
                // Goes through all the menus, hidden entries included, so Laden and Speichern are
                // found too.
                entry = candidate->text() == caption ? candidate : entry;
            }
        }
        QVERIFY(entry != nullptr);
        const QImage shown = entry->icon().pixmap(16, 16).toImage();
        for (int number = 0; number < 10; ++number) {
            const QImage listed =
                form->ImageList1[static_cast<std::size_t>(number)].pixmap(16, 16).toImage();
            // Checked against all ten pictures: the entry's own must match and the other nine must
            // not. Two equal pictures in the list would therefore fail the test as well.
            QCOMPARE(shown == listed, number == picture);
        }
    }

    void messageBoxLook_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Hilfe") << "Hilfe";
        QTest::newRow("Über") << "Über";
        QTest::newRow("Muss drehen") << "Muss drehen";
        QTest::newRow("failed save") << "Speichern";
    }
    void messageBoxLook() {
        QFETCH(QString, command);
        QTemporaryDir folder;
        // Matters only to Speichern, whose save into a folder that does not exist brings up the
        // error box. The other commands show their message without asking for a file.
        chosenFile = folder.filePath("fehlt/stellung");
        const std::map<QString, QAction*> actions = {{"Hilfe", form->Hilfe1},
                                                     {"Über", form->ber1},
                                                     {"Muss drehen", form->Mussdrehen1},
                                                     {"Speichern", form->Speichern1}};
        MessageBoxCloser closer;
        actions.at(command)->trigger();
        QVERIFY(!closer.Text().isEmpty());
        QCOMPARE(closer.Look(),
                 QStringLiteral("icon none, buttons 1, OK yes, modal yes, parent none"));
    }

    // The label must show each new count while the play-out runs, not only
    // once it is over.
    void moveCounterRepaintedAtEveryStep() {
        // The watch sees the label's text just before it is painted, which is the number about to
        // appear on the screen.
        EventWatch paints(form->labelZuege, QEvent::Paint);
        form->Simulation1->trigger();
        QCOMPARE(Game.MoveCount, 64);
        QStringList shown;
        for (const QString& text : paints.LabelTexts) {
            // The label may be painted more than once for the same count, so repeated texts are
            // taken together. A count that was never painted still leaves a gap.
            if (shown.isEmpty() || shown.back() != text) {
                shown << text;
            }
        }
        QStringList expected;
        // The first move makes the count 5 and the last 64, so 60 different numbers have to appear
        // in order.
        for (int count = 5; count <= 64; ++count) {
            expected << QString::number(count);
        }
        QCOMPARE(shown, expected);
    }

    void dialogsOpenInTheProgramsFolder_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("Speichern") << true;
        QTest::newRow("Laden") << false;
    }
    void dialogsOpenInTheProgramsFolder() {
        QFETCH(bool, save);
        QTemporaryDir elsewhere;
        const QString before = QDir::currentPath();
        // The working folder is moved elsewhere, so a dialog that merely opened in the current
        // folder would give itself away.
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        QString mode;
        // Replaces the running of the dialog: it notes how the dialog was set up and returns no
        // name, as if the user had cancelled. No board is then loaded or saved.
        form->RunFileDialog = [&](QFileDialog& dialog) {
            dialogFolder = dialog.directory().absolutePath();
            mode = QStringLiteral("%1, %2, %3")
                       .arg(dialog.acceptMode() == QFileDialog::AcceptSave ? "save" : "open")
                       .arg(dialog.fileMode() == QFileDialog::AnyFile ? "any name" : "restricted")
                       .arg(dialog.testOption(QFileDialog::DontConfirmOverwrite) ? "no question"
                                                                                 : "question");
            return std::optional<QString>();
        };
        (save ? form->Speichern1 : form->Laden1)->trigger();
        // Put back before the checks, which return at the first failure, so that later tests do
        // not run in a folder that has been removed.
        QDir::setCurrent(before);
        QCOMPARE(dialogFolder, QCoreApplication::applicationDirPath());
        if (save) {
            QCOMPARE(mode, QStringLiteral("save, any name, no question"));
        } else {
            QVERIFY2(mode.startsWith(QStringLiteral("open, any name")), qPrintable(mode));
        }
        QCOMPARE(Game.MoveCount, 4);
    }

    // Every command gets a dialog of its own: it shows no name from an
    // earlier one, and nothing of it, its completion list included, stays on
    // the screen once it has closed.
    void dialogsStartEmptyAndLeaveNothingBehind() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QStringList offered;
        QStringList leftOnScreen;
        // Stands in for the user: shows the real dialog, notes the name it offers, types one,
        // opens the completion list and accepts. The file name is then returned directly, whatever
        // the dialog itself made of the input.
        form->RunFileDialog = [&](QFileDialog& dialog) {
            dialog.show();
            // This is the object name Qt gives to the name field in its own file dialog. If the
            // field is not found, the marker text makes the comparison at the end fail instead of
            // letting the test pass unnoticed.
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name == nullptr || name->completer() == nullptr) {
                offered << QStringLiteral("(no name field with completion)");
                return std::optional<QString>();
            }
            offered << name->text();
            QTest::keyClicks(name, QStringLiteral("stellung.txt"));
            name->completer()->popup()->show();
            // done is protected in QFileDialog but public in QDialog, so it is called through the
            // base class. It is virtual, and the file dialog's own version still runs.
            static_cast<QDialog&>(dialog).done(QDialog::Accepted);
            return std::optional<QString>(folder.filePath(QStringLiteral("stellung.txt")));
        };
        const auto afterwards = [&] {
            // Lets pending events, such as the closing of windows, take effect before looking at
            // what is still on the screen.
            QCoreApplication::processEvents();
            for (const QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window != form.get()) {
                    leftOnScreen << QString::fromLatin1(window->metaObject()->className());
                }
            }
        };
        // Each command runs twice, so that a second dialog could show the name typed into the
        // first. Saving comes first, so that the file exists when it is loaded.
        for (QAction* command : {form->Speichern1, form->Speichern1, form->Laden1, form->Laden1}) {
            command->trigger();
            afterwards();
        }
        // Four commands, four empty name fields.
        QCOMPARE(offered, QStringList(4, QString()));
        QCOMPARE(leftOnScreen, QStringList());
    }

    // Nothing lets window messages through while a command runs: a press
    // made during the pause or the play-out reaches the board afterwards.
    void inputDuringThePauseWaits() {
        form->KI2->setChecked(false);
        EventWatch presses(form->imageGo, QEvent::MouseButtonPress);
        OnPause([this](int milliseconds) {
            NotePause(milliseconds);
            // Only the first pause posts a press. The posted press makes a move with its own
            // pause, and without this condition that pause would post another one.
            if (pauses.size() == 1) {
                PostBoardPress(PixelOf(3, 2));
            }
        });
        PressBoard(PixelOf(4, 2));
        QCOMPARE(Game.MoveCount, 5);
        // The press was posted during the command but has not been handled yet.
        QCOMPARE(Cells[3][2].Color, NoPlayer);
        QCoreApplication::sendPostedEvents();
        // The first press arrived at 4 stones, the held one at 5, so the second move began only
        // after the first command had finished.
        QCOMPARE(presses.MoveCounts, (std::vector<std::int32_t>{4, 5}));
        QCOMPARE(Cells[3][2].Color, TStone{1});
        QCOMPARE(pauses.size(), std::size_t{2});
    }

    void inputDuringThePlayOutWaits() {
        EventWatch presses(form->imageGo, QEvent::MouseButtonPress);
        OnPause([this](int milliseconds) {
            NotePause(milliseconds);
            // Counted after NotePause, so this is the third pause, well inside the play-out.
            if (pauses.size() == 3) {
                PostBoardPress(PixelOf(0, 0));
            }
        });
        form->Simulation1->trigger();
        QCOMPARE(Game.MoveCount, 64);
        // No press reached the board while the 60 moves ran. It arrives only when posted events
        // are sent, with the board full, and changes nothing.
        QVERIFY(presses.MoveCounts.empty());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(presses.MoveCounts, (std::vector<std::int32_t>{64}));
        QCOMPARE(Game.MoveCount, 64);
    }

    // The window's own pause: timers and paints go on while it lasts, a
    // press made meanwhile waits for the command to end.
    void realPauseAnswersAndHoldsInput() {
        UseTheWindowsOwnPause();
        form->KI2->setChecked(false);
        // Both watches are made after the window has been replaced, as they have to sit on the new
        // board.
        EventWatch presses(form->imageGo, QEvent::MouseButtonPress);
        EventWatch paints(form->imageGo, QEvent::Paint);
        std::vector<std::int32_t> seen;
        std::size_t paintsBefore = 0;
        // The pause lasts 1000 ms. At 100 ms a repaint is requested and a press posted; at 500 ms,
        // still inside the pause, the second timer notes what has happened by then.
        QTimer::singleShot(100, form.get(), [&] {
            paintsBefore = paints.MoveCounts.size();
            form->imageGo->update();
            PostBoardPress(PixelOf(3, 2));
        });
        QTimer::singleShot(500, form.get(), [&] {
            seen = {Game.MoveCount, Cells[3][2].Color,
                    static_cast<std::int32_t>(paints.MoveCounts.size() - paintsBefore)};
        });
        PressBoard(PixelOf(4, 2));
        QCOMPARE(Game.MoveCount, 5);
        // The sixth stone comes from the held press and not from the computer, whose answer is
        // switched off. The time limit leaves ample room beyond the pause.
        QTRY_COMPARE_WITH_TIMEOUT(Game.MoveCount, 6, 5000);
        QCOMPARE(presses.MoveCounts, (std::vector<std::int32_t>{4, 5}));
        QCOMPARE(seen.size(), std::size_t{3});
        // At half time the count was still 5, the pressed square was still empty, and at least one
        // paint had been carried out.
        QCOMPARE(seen[0], 5);
        QCOMPARE(seen[1], std::int32_t{NoPlayer});
        QVERIFY(seen[2] > 0);
        QCOMPARE(Cells[3][2].Color, TStone{1});
        QCOMPARE(Game.MoveCount, 6);
    }

    // Closing in the pause ends it and the command: no answer, not even
    // after the pause's time, and the press held back is dropped.
    void closingDuringThePauseEndsTheCommand() {
        UseTheWindowsOwnPause();
        // Otherwise closing the only window would make Qt end the application's event loop, and
        // the waits below with it.
        QApplication::setQuitOnLastWindowClosed(false);
        bool pauseRanOn = false;
        QTimer::singleShot(50, form.get(), [this] { PostBoardPress(PixelOf(3, 2)); });
        QTimer::singleShot(100, form.get(), [this] { form->close(); });
        // This timer is not tied to the window and fires whatever becomes of the command. Its 900
        // ms and the wait of 200 ms below add up to 1100, beyond the 1000 of the pause, so a late
        // answer would have arrived by then.
        QTimer::singleShot(900, [&] { pauseRanOn = true; });
        PressBoard(PixelOf(4, 2));
        QTRY_VERIFY_WITH_TIMEOUT(pauseRanOn, 5000);
        QTest::qWait(200);
        QApplication::setQuitOnLastWindowClosed(true);
        QVERIFY(!form->isVisible());
        // The computer's answer is left on, so 5 shows that closing suppressed the answer as well
        // as the held press.
        QCOMPARE(Game.MoveCount, 5);
        QCOMPARE(Cells[3][2].Color, NoPlayer);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(Game.MoveCount, 5);
    }

    void closingDuringThePlayOutStopsIt() {
        OnPause([this](int milliseconds) {
            pauses.push_back({milliseconds, Game.MoveCount, {}});
            if (pauses.size() == 3) {
                QApplication::setQuitOnLastWindowClosed(false);
                form->close();
                QApplication::setQuitOnLastWindowClosed(true);
            }
        });
        form->Simulation1->trigger();
        QCOMPARE(pauses.size(), std::size_t{3});
        // One pause follows each move, so closing in the third leaves 4 + 3 = 7 stones: not one
        // further move is made.
        QCOMPARE(Game.MoveCount, 7);
        QCOMPARE(Game.Winner, NoPlayer);
    }

    // At the end only "Neu" changes anything; "Tipp" finds no square.
    void everyCommandAtTheEndOfTheGame_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("startsOver");
        QTest::newRow("board, left button") << "board left" << false;
        QTest::newRow("board, right button") << "board right" << false;
        QTest::newRow("Zieh button") << "Zieh button" << false;
        QTest::newRow("right button on Zieh") << "Zieh right" << false;
        QTest::newRow("Zieh entry") << "Zieh" << false;
        QTest::newRow("Simulation") << "Simulation" << false;
        QTest::newRow("Tipp") << "Tipp" << false;
        QTest::newRow("Neu entry") << "Neu" << true;
        QTest::newRow("Neu button") << "Neu button" << true;
    }
    // Ends a 2 x 2 game with a real move, runs one command and compares with what was noted before
    // it.
    void everyCommandAtTheEndOfTheGame() {
        QFETCH(QString, command);
        QFETCH(bool, startsOver);
        form->KI2->setChecked(false);
        QCOMPARE(LoadBoardText("xo\r\nx-\r\n"), LoadResult::Loaded);
        Game.MustFlip = false;
        form->Anzeige();
        PressBoard(QPoint(300, 300));
        QVERIFY(Game.Winner != NoPlayer);
        QVERIFY(!form->speedNeu->isHidden());
        const std::string board = BoardText();
        const TStone winner = Game.Winner;
        const QImage picture = form->imageGo->Picture();
        // Forgets the pause of the finishing move, so that any pause found below belongs to the
        // command under test.
        pauses.clear();

        if (command == "board left" || command == "board right") {
            // Three different squares of the 2 x 2 board, (0, 0), (1, 0) and (1, 1), all of them
            // occupied by now.
            for (const QPoint pixel : {QPoint(10, 10), QPoint(300, 10), QPoint(390, 390)}) {
                PressBoard(pixel, command == "board left" ? Qt::LeftButton : Qt::RightButton);
            }
        } else if (command == "Zieh button") {
            QTest::mouseClick(form->speedKI, Qt::LeftButton);
        } else if (command == "Zieh right") {
            QTest::mouseClick(form->speedKI, Qt::RightButton);
        } else if (command == "Neu button") {
            QTest::mouseClick(form->speedNeu, Qt::LeftButton);
        } else {
            const std::map<QString, QAction*> actions = {{"Zieh", form->KI1},
                                                         {"Simulation", form->Simulation1},
                                                         {"Tipp", form->ipp1},
                                                         {"Neu", form->Neu1}};
            actions.at(command)->trigger();
        }

        QVERIFY(pauses.empty());
        QVERIFY(!OnBoard(Game.Hint));
        if (startsOver) {
            // The width tells the two outcomes apart. The move count cannot: the full 2 x 2 board
            // and a new game both have 4 stones.
            QCOMPARE(BoardWidth, 8);
            QCOMPARE(Game.MoveCount, 4);
            QCOMPARE(Game.Winner, NoPlayer);
            QVERIFY(form->speedNeu->isHidden());
        } else {
            QCOMPARE(BoardText(), board);
            QCOMPARE(Game.MoveCount, 4);
            QCOMPARE(Game.Winner, winner);
            // The whole picture is compared, so a hint or any other mark drawn on the finished
            // board would be noticed too.
            QCOMPARE(form->imageGo->Picture(), picture);
            QVERIFY(!form->speedNeu->isHidden());
        }
    }

    void beendenClosesTheWindow() {
        form->Beenden1->trigger();
        QVERIFY(!form->isVisible());
    }
};

// Provides main with a QApplication and runs the private slots of the class in turn. Because the
// class with Q_OBJECT is declared in a source file, its generated meta-object code has to be
// included after it.
QTEST_MAIN(TestWindow)
#include "test_window.moc"
