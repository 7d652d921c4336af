// Play without a mouse and with a screen reader: the board's keyboard focus,
// the cursor and its frame over the picture, moves by Return and Space, and
// the accessible texts and change events of the window's displays. The pause
// is replaced by a recording stand-in, as in the window's own tests.
#include "basis/random.h"
#include "core/board.h"
#include "core/position_text.h"
#include "core/rules.h"
#include "ui/controls/board_control.h"
#include "ui/controls/board_speech.h"
#include "ui/controls/image_control.h"
#include "ui/controls/speed_button.h"
#include "ui/drawing/board_drawing.h"
#include "ui/window/message_box.h"
#include "ui/window/modal_return.h"
#include "ui/window/reading_texts.h"
#include "ui/window/spoken_texts.h"
#include "ui/window/unit1.h"

#include "window_fixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#ifdef WENDESCHEIBE_ACCESSIBILITY_SWITCH
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>
#endif

namespace {

struct AccessibleChange {
    QObject* object = nullptr;
    QAccessible::Event type = QAccessible::InvalidEvent;
    QString text;
    // For a focus on an object without a QObject of its own.
    QAccessible::Id id = 0;
    QObject* parentObject = nullptr;
    bool focused = false;
    // For a change of state: whether it is the window's activation.
    bool active = false;
    // For an object created, destroyed or shown.
    QAccessible::Role role = QAccessible::NoRole;
    // Milliseconds since the test program started.
    qint64 at = 0;
};

std::vector<AccessibleChange> accessibleChanges;

qint64 SinceStart() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// Keeps each change with the text it announces, read at the moment it is sent.
void RecordAccessibleChange(QAccessibleEvent* event) {
    QAccessibleInterface* face = event->accessibleInterface();
    QString text;
    if (face != nullptr && event->type() == QAccessible::NameChanged) {
        text = face->text(QAccessible::Name);
    } else if (face != nullptr && event->type() == QAccessible::DescriptionChanged) {
        text = face->text(QAccessible::Description);
    }
    AccessibleChange change{event->object(), event->type(), text};
    change.at = SinceStart();
    if (event->type() == QAccessible::StateChanged) {
        change.active = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active &&
                        face != nullptr && face->state().active;
    }
    if (face != nullptr && (event->type() == QAccessible::ObjectCreated ||
                            event->type() == QAccessible::ObjectDestroyed ||
                            event->type() == QAccessible::ObjectShow)) {
        change.text = face->text(QAccessible::Name);
        change.id = QAccessible::uniqueId(face);
        change.parentObject = face->parent() != nullptr ? face->parent()->object() : nullptr;
        change.role = face->role();
    }
    if (face != nullptr && event->type() == QAccessible::ValueChanged) {
        const QVariant value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        change.text = value.typeId() == QMetaType::QString ? value.toString() : QString();
        change.parentObject = face->parent() != nullptr ? face->parent()->object() : nullptr;
        change.role = face->role();
    }
    if (face != nullptr && event->type() == QAccessible::Focus) {
        change.text = face->text(QAccessible::Name);
        change.id = QAccessible::uniqueId(face);
        change.parentObject = face->parent() != nullptr ? face->parent()->object() : nullptr;
        change.focused = face->state().focused;
    }
    accessibleChanges.push_back(change);
}

QStringList TextsSent(QObject* object, QAccessible::Event type) {
    QStringList texts;
    for (const AccessibleChange& change : accessibleChanges) {
        if (change.object == object && change.type == type) {
            texts << change.text;
        }
    }
    return texts;
}

// What a screen reader's arrival does on the desktop: the platform starts to
// pass accessibility events on.
bool SwitchAccessibilityOn() {
#ifdef WENDESCHEIBE_ACCESSIBILITY_SWITCH
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform->setActive(true);
    }
#endif
    return QAccessible::isActive();
}

// The texts that took the accessible focus as children of the parent, each
// on an object of its own and focused when it was sent.
QStringList ChildFocusTexts(QObject* parent) {
    QStringList texts;
    std::set<QAccessible::Id> ids;
    for (const AccessibleChange& change : accessibleChanges) {
        if (change.type == QAccessible::Focus && change.parentObject == parent) {
            texts << (change.focused && ids.insert(change.id).second ? change.text
                                                                     : QStringLiteral("(stale)"));
        }
    }
    return texts;
}

// The form of notification this platform's screen readers hear: on Windows
// Qt's UI Automation backend carries only a value change with a string.
#ifdef Q_OS_WIN
constexpr TNoticeForm ThisPlatformsNotice = TNoticeForm::ValueChange;
#else
constexpr TNoticeForm ThisPlatformsNotice = TNoticeForm::ShownNotification;
#endif

// The texts the board gave as notifications of that form, each on a child of
// its own: a notification object shown, or a value change with the text.
QStringList NoticeTexts(QObject* parent, TNoticeForm form = ThisPlatformsNotice) {
    const QAccessible::Event type =
        form == TNoticeForm::ValueChange ? QAccessible::ValueChanged : QAccessible::ObjectShow;
    QStringList texts;
    for (const AccessibleChange& change : accessibleChanges) {
        if (change.type == type && change.parentObject == parent &&
            change.role == QAccessible::Notification) {
            texts << change.text;
        }
    }
    return texts;
}

// The ids of the board's spoken children that an event of that type named.
std::vector<QAccessible::Id> ChildIds(QObject* parent, QAccessible::Event type) {
    std::vector<QAccessible::Id> ids;
    for (const AccessibleChange& change : accessibleChanges) {
        if (change.type == type && change.parentObject == parent && change.object == nullptr) {
            ids.push_back(change.id);
        }
    }
    return ids;
}

// What a screen reader's bridge does with the keys from the keyboard: it
// takes each one at the window, reports it, and hands it back to the window
// once the screen reader has answered. It records the keys it was given.
class ScreenReaderStandIn : public QObject {
public:
    struct Key {
        QEvent::Type type;
        bool autoRepeat;
    };
    explicit ScreenReaderStandIn(QWindow* window) : window_(window) {
        QApplication::instance()->installEventFilter(this);
    }
    std::vector<Key> Reported() const { return reported_; }
    int Presses() const {
        return static_cast<int>(std::count_if(reported_.begin(), reported_.end(), [](Key key) {
            return key.type == QEvent::KeyPress;
        }));
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (receiver != window_ || !event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        reported_.push_back({key->type(), key->isAutoRepeat()});
        QCoreApplication::postEvent(window_, key->clone());
        return true;
    }

private:
    QWindow* window_;
    std::vector<Key> reported_;
};

// Another program's window, which takes the activation from the window it
// watches each time that window gets it, as often as it is told to: as a
// window manager that lets a program in front would. It notes when the
// watched window got the activation.
class ActivationThief : public QWidget {
public:
    ActivationThief(QWidget* watched, int thefts) : thefts_(thefts) {
        watched->installEventFilter(this);
        clock_.start();
        show();
        activateWindow();
    }
    // Milliseconds after the thief came.
    std::vector<qint64> Activations;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            Activations.push_back(clock_.elapsed());
            if (thefts_ > 0) {
                --thefts_;
                activateWindow();
            }
        }
        return false;
    }

private:
    int thefts_;
    QElapsedTimer clock_;
};

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Closes the next message box that opens.
void CloseNextMessageBox() {
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Ok)->click();
        }
    });
}

// Counts the key presses that reach the object it watches.
class KeyCounter : public QObject {
public:
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count_ += event->type() == QEvent::KeyPress ? 1 : 0;
        return false;
    }

private:
    int count_ = 0;
};

// Collects the regions the widget it watches is asked to paint.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    QRegion Painted() const { return painted_; }
    void Clear() { painted_ = QRegion(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted_ += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QRegion painted_;
};

QImage Rgb32(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

double Luminance(const QColor& colour) {
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

Qt::Key KeyOf(QChar letter) {
    switch (letter.unicode()) {
    case 'L':
        return Qt::Key_Left;
    case 'R':
        return Qt::Key_Right;
    case 'U':
        return Qt::Key_Up;
    default:
        return Qt::Key_Down;
    }
}

} // namespace

Q_DECLARE_METATYPE(TNoticeForm)

class TestKeyboard : public QObject, WindowFixture {
    Q_OBJECT

private:
    bool eventsReachUs = false;

    void SkipWithoutEvents() {
        if (!eventsReachUs) {
            QSKIP("accessibility events need Qt's private headers (qt6-base-private-dev)");
        }
    }

    // Arrow keys written as letters: L, R, U, D.
    void Arrows(const QString& letters) {
        for (QChar letter : letters) {
            QTest::keyClick(form->imageGo, KeyOf(letter));
        }
    }
    void PressBoard(QPoint pixel) { QTest::mousePress(form->imageGo, Qt::LeftButton, {}, pixel); }
    QString BoardDescription() const {
        return Accessible(form->imageGo)->text(QAccessible::Description);
    }
    void LoadPosition(const char* text) {
        QCOMPARE(LoadBoardText(text), LoadResult::Loaded);
        NoteGameStart();
        Game.MustFlip = false;
        form->KI2->setChecked(false);
        form->Anzeige();
    }

private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(RecordAccessibleChange);
        eventsReachUs = SwitchAccessibilityOn();
    }

    void init() {
        OpenWindow();
        accessibleChanges.clear();
    }
    void cleanup() { CloseWindow(); }

    void boardHasTheFocusAtStart() {
        QCOMPARE(QApplication::focusWidget(), form->imageGo);
        QVERIFY(!form->Cursor().Shown);
        QVERIFY(!form->imageGo->CursorCell());
    }

    void focusComesBackAfterAMessage() {
        CloseNextMessageBox();
        form->Hilfe1->trigger();
        QTRY_COMPARE(QApplication::focusWidget(), form->imageGo);
        Arrows("U");
        QVERIFY(form->Cursor().Shown);
    }

    // The caption is the program's name; the text is read line by line,
    // without the carriage returns that separate the lines of "Über".
    void messageBoxesReadWell_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("Hilfe") << "Hilfe";
        QTest::newRow("Über") << "Über";
    }
    void messageBoxesReadWell() {
        QFETCH(QString, entry);
        QString title;
        QString read;
        QString shown;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                shown = box->text();
                for (QLabel* label : box->findChildren<QLabel*>()) {
                    if (label->text() == shown) {
                        read = Accessible(label)->text(QAccessible::Name);
                    }
                }
                box->button(QMessageBox::Ok)->click();
            }
        });
        (entry == "Hilfe" ? form->Hilfe1 : form->ber1)->trigger();
        QCOMPARE(title, QStringLiteral("Wendescheibe"));
        QCOMPARE(read, QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(!read.contains(QLatin1Char('\r')));
    }

    void focusComesBackAfterADialog() {
        QDialog dialog(form.get());
        QTimer::singleShot(0, &dialog, &QDialog::reject);
        RunModal(dialog);
        QTRY_COMPARE(QApplication::focusWidget(), form->imageGo);
    }

    // However a dialog closes, also accepted by Return while the completion
    // list of its name field is still open, the window is active again, the
    // board has the keys, and a screen reader is told of both.
    void windowActiveAndToldAfterEveryDialog_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Return, completion list open") << "completion";
        QTest::newRow("accepted") << "accept";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("closed by the window manager") << "close";
    }
    void windowActiveAndToldAfterEveryDialog() {
        QFETCH(QString, how);
        QDialog dialog(form.get());
        auto* name = new QLineEdit(&dialog);
        auto* completer = new QCompleter(QStringList{"stand.txt", "stand2.txt"}, &dialog);
        name->setCompleter(completer);
        bool popupWasOpen = false;
        QTimer::singleShot(0, &dialog, [&] {
            name->setFocus();
            if (how == "completion") {
                QTest::keyClicks(name, "stand");
                popupWasOpen = completer->popup()->isVisible();
                dialog.accept();
            } else if (how == "accept") {
                dialog.accept();
            } else if (how == "escape") {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else {
                dialog.close();
            }
        });
        accessibleChanges.clear();
        RunModal(dialog);
        if (how == "completion") {
            QVERIFY(popupWasOpen);
        }
        QTRY_VERIFY(form->isActiveWindow());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(QApplication::focusWidget(), form->imageGo);
        SkipWithoutEvents();
        QTRY_VERIFY(std::any_of(accessibleChanges.begin(), accessibleChanges.end(),
                                [&](const AccessibleChange& change) {
                                    return change.type == QAccessible::Focus &&
                                           change.object == form->imageGo;
                                }));
        QVERIFY(std::any_of(accessibleChanges.begin(), accessibleChanges.end(),
                            [&](const AccessibleChange& change) {
                                return change.type == QAccessible::StateChanged &&
                                       change.object == form.get() && change.active;
                            }));
    }

    // A screen reader that had not yet taken the window's activation may
    // drop the focus it is told of; it is told once more a while later.
    void focusToldAgainAfterADialog() {
        SkipWithoutEvents();
        QDialog dialog(form.get());
        QTimer::singleShot(0, &dialog, &QDialog::reject);
        accessibleChanges.clear();
        RunModal(dialog);
        auto toldApart = [this] {
            std::vector<qint64> told;
            for (const AccessibleChange& change : accessibleChanges) {
                if (change.type == QAccessible::Focus && change.object == form->imageGo) {
                    told.push_back(change.at);
                }
            }
            return told.empty() ? qint64{0} : told.back() - told.front();
        };
        QTRY_VERIFY_WITH_TIMEOUT(toldApart() >= 250, 3000);
    }

    // On a loaded machine the screen reader may need seconds to come back to
    // the window: the board's latest news is told again up to 2.5 s after a
    // dialog, but only while it is the latest; news said since is never
    // overtaken by the older.
    void focusToldAgainWhileTheNewsStands_data() {
        QTest::addColumn<bool>("arrowAfterTheDialog");
        QTest::newRow("nothing new") << false;
        QTest::newRow("an arrow after half a second") << true;
    }
    void focusToldAgainWhileTheNewsStands() {
        QFETCH(bool, arrowAfterTheDialog);
        SkipWithoutEvents();
        Arrows("U");
        QDialog dialog(form.get());
        QTimer::singleShot(0, &dialog, &QDialog::reject);
        accessibleChanges.clear();
        RunModal(dialog);
        QTRY_VERIFY(!ChildFocusTexts(form->imageGo).isEmpty());
        const AccessibleChange first = *std::find_if(
            accessibleChanges.begin(), accessibleChanges.end(), [this](const AccessibleChange& c) {
                return c.type == QAccessible::Focus && c.parentObject == form->imageGo;
            });
        if (arrowAfterTheDialog) {
            QTest::qWait(500);
            Arrows("L");
        }
        QTest::qWait(2800);
        qint64 lastOfTheOld = 0;
        qint64 firstOfTheNew = 0;
        int toldOfTheNew = 0;
        for (const AccessibleChange& change : accessibleChanges) {
            if (change.type != QAccessible::Focus || change.parentObject != form->imageGo) {
                continue;
            }
            if (change.id == first.id) {
                lastOfTheOld = change.at;
            } else {
                firstOfTheNew = firstOfTheNew == 0 ? change.at : firstOfTheNew;
                ++toldOfTheNew;
            }
        }
        if (arrowAfterTheDialog) {
            // The new news is the board's own to tell, once.
            QCOMPARE(toldOfTheNew, 1);
            QVERIFY2(lastOfTheOld < firstOfTheNew,
                     qPrintable(QStringLiteral("the old news told %1 ms after the new")
                                    .arg(lastOfTheOld - firstOfTheNew)));
        } else {
            QVERIFY2(lastOfTheOld - first.at >= 2000,
                     qPrintable(QStringLiteral("told again only until %1 ms after the dialog")
                                    .arg(lastOfTheOld - first.at)));
        }
    }

    // The window manager hands the activation to another window right after
    // the window got it back: the window asks for it once more.
    void activationTakenBackFromAnotherWindow() {
        ActivationThief thief(form.get(), 1);
        QTRY_VERIFY(thief.isActiveWindow());
        ReturnAfterModal(form.get(), form->imageGo);
        QTRY_VERIFY(form->isActiveWindow());
        QCOMPARE(thief.Activations.size(), std::size_t{2});
        QCOMPARE(QApplication::focusWidget(), form->imageGo);
    }

    // Another program keeps the activation: the window asks for it at the
    // dialog's end and at each of the checks until 400 ms later (the first
    // two may fall together), and then leaves it there instead of taking it
    // again and again.
    void activationLeftToAnotherProgramAfterTheChecks() {
        ActivationThief thief(form.get(), 1000);
        QTRY_VERIFY(thief.isActiveWindow());
        ReturnAfterModal(form.get(), form->imageGo);
        const std::vector<qint64>& asked = thief.Activations;
        QTRY_VERIFY_WITH_TIMEOUT(!asked.empty() && asked.back() - asked.front() >= 350, 5000);
        const std::size_t checks = asked.size();
        QTest::qWait(600);
        QCOMPARE(asked.size(), checks);
        QVERIFY2(checks <= 5, qPrintable(QStringLiteral("asked %1 times").arg(checks)));
        QVERIFY(thief.isActiveWindow());
    }

    // The window system gave the window its focus while a popup kept the
    // widgets from taking it: asking the window system again changes
    // nothing there, the widgets are told instead.
    void platformFocusAlreadyOnTheWindow() {
        ActivationThief thief(form.get(), 0);
        QTRY_VERIFY(thief.isActiveWindow());
        QMenu popup(&thief);
        popup.addAction(QStringLiteral("Eintrag"));
        popup.popup(thief.geometry().center());
        QTRY_COMPARE(QApplication::activePopupWidget(), &popup);
        form->windowHandle()->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), form->windowHandle());
        QVERIFY(!form->isActiveWindow());
        ReturnAfterModal(form.get(), form->imageGo);
        QTRY_VERIFY(form->isActiveWindow());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(QApplication::focusWidget(), form->imageGo);
    }

    // The board's latest news stands for the board while it has the keys:
    // a screen reader that comes back to it, as after a message, hears that
    // news rather than the bare board.
    void latestNewsStandsForTheBoard() {
        Arrows("U");
        QAccessibleInterface* board = Accessible(form->imageGo);
        QVERIFY(board->focusChild() != nullptr);
        QCOMPARE(board->focusChild()->text(QAccessible::Name), form->Spoken());
        accessibleChanges.clear();
        CloseNextMessageBox();
        form->Hilfe1->trigger();
        QTRY_COMPARE(QApplication::focusWidget(), form->imageGo);
        QVERIFY(!form->Spoken().isEmpty());
        QVERIFY(board->focusChild() != nullptr);
        QCOMPARE(board->focusChild()->text(QAccessible::Name), form->Spoken());
        SkipWithoutEvents();
        QTRY_VERIFY(ChildFocusTexts(form->imageGo).contains(form->Spoken()));
    }

    void firstArrowShowsTheCursorOnTheLastMove_data() {
        QTest::addColumn<QString>("arrow");
        QTest::newRow("left") << "L";
        QTest::newRow("right") << "R";
        QTest::newRow("up") << "U";
        QTest::newRow("down") << "D";
    }
    void firstArrowShowsTheCursorOnTheLastMove() {
        QFETCH(QString, arrow);
        Arrows(arrow);
        QVERIFY(form->Cursor().Shown);
        QCOMPARE(form->Cursor().Square, MakePoint(4, 3));
        QCOMPARE(form->imageGo->CursorCell(), std::optional<QRect>(QRect(200, 150, 51, 51)));
    }

    void firstArrowWithoutMovesShowsTheCorner() {
        Game.History.clear();
        form->Anzeige();
        Arrows("D");
        QVERIFY(form->Cursor().Shown);
        QCOMPARE(form->Cursor().Square, MakePoint(0, 0));
    }

    // Every sequence starts with the key that shows the cursor on (4, 3).
    void arrowsMoveOneSquareAndStopAtTheEdges_data() {
        QTest::addColumn<QString>("arrows");
        QTest::addColumn<QPoint>("square");
        QTest::newRow("up, up") << "UU" << QPoint(4, 2);
        QTest::newRow("each way once") << "ULDRR" << QPoint(5, 4);
        QTest::newRow("left edge") << "ULLLLLLL" << QPoint(0, 3);
        QTest::newRow("right edge") << "URRRRRR" << QPoint(7, 3);
        QTest::newRow("top edge") << "UUUUUUU" << QPoint(4, 0);
        QTest::newRow("bottom edge") << "UDDDDDDD" << QPoint(4, 7);
        QTest::newRow("back from the corner") << "ULLLLLUUUUUR" << QPoint(1, 0);
    }
    void arrowsMoveOneSquareAndStopAtTheEdges() {
        QFETCH(QString, arrows);
        QFETCH(QPoint, square);
        Arrows(arrows);
        QCOMPARE(form->Cursor().Square, MakePoint(square.x(), square.y()));
        QCOMPARE(form->imageGo->CursorCell(),
                 std::optional<QRect>(QRect(50 * square.x(), 50 * square.y(), 51, 51)));
    }

    void mousePressHidesTheCursorAndPlays() {
        Arrows("UU");
        form->KI2->setChecked(false);
        PressBoard(QPoint(125, 225));
        QVERIFY(!form->Cursor().Shown);
        QVERIFY(!form->imageGo->CursorCell());
        QCOMPARE(Game.History.back(), MakePoint(2, 4));
        // Shown again, it stands on the move the mouse made.
        Arrows("R");
        QCOMPARE(form->Cursor().Square, MakePoint(2, 4));
    }

    void playKeysTakeTheClicksPath_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("Enter") << Qt::Key_Enter;
        QTest::newRow("Space") << Qt::Key_Space;
    }
    void playKeysTakeTheClicksPath() {
        QFETCH(Qt::Key, key);
        SeedRandom(2024);
        PressBoard(QPoint(225, 125));
        const std::string byMouse = BoardText();
        const std::vector<TPoint> historyByMouse = Game.History;
        QCOMPARE(pauses.size(), std::size_t{1});

        form->Neu1->trigger();
        pauses.clear();
        SeedRandom(2024);
        Arrows("UU");
        QTest::keyClick(form->imageGo, key);
        QCOMPARE(pauses.size(), std::size_t{1});
        QCOMPARE(pauses[0].milliseconds, 1000);
        QCOMPARE(pauses[0].moveCountDuringPause, 5);
        QCOMPARE(Game.History[4], MakePoint(4, 2));
        // The computer answered after the pause, as it does after a click.
        QCOMPARE(Game.MoveCount, 6);
        QCOMPARE(BoardText(), byMouse);
        QVERIFY(Game.History == historyByMouse);
        QVERIFY(form->Cursor().Shown);
    }

    void refusedSquareGetsNoPause_data() {
        QTest::addColumn<QString>("arrows");
        QTest::newRow("occupied") << "U";
        QTest::newRow("flips nothing") << "ULLLLUUU";
    }
    void refusedSquareGetsNoPause() {
        QFETCH(QString, arrows);
        Arrows(arrows);
        QTest::keyClick(form->imageGo, Qt::Key_Return);
        QTest::keyClick(form->imageGo, Qt::Key_Space);
        QVERIFY(pauses.empty());
        QCOMPARE(Game.MoveCount, 4);
        QCOMPARE(Game.Player, TStone{0});
    }

    void playKeysNeedTheCursor() {
        QTest::keyClick(form->imageGo, Qt::Key_Return);
        QTest::keyClick(form->imageGo, Qt::Key_Space);
        QVERIFY(pauses.empty());
        QCOMPARE(Game.MoveCount, 4);
    }

    void heldReturnPlaysOnce() {
        form->KI2->setChecked(false);
        Game.MustFlip = false;
        Arrows("UU");
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(form->imageGo, &repeat);
        QCOMPARE(Game.MoveCount, 4);
        QTest::keyClick(form->imageGo, Qt::Key_Return);
        QCOMPARE(Game.MoveCount, 5);
    }

    void otherKeysGoOnToTheWindow_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Shift") << Qt::Key_Shift;
        QTest::newRow("letter") << Qt::Key_N;
        QTest::newRow("Escape") << Qt::Key_Escape;
    }
    void otherKeysGoOnToTheWindow() {
        QFETCH(Qt::Key, key);
        KeyCounter counter;
        form->installEventFilter(&counter);
        QTest::keyClick(form->imageGo, key);
        QCOMPARE(counter.Count(), 1);
        // The board keeps its own keys.
        Arrows("UU");
        QTest::keyClick(form->imageGo, Qt::Key_Return);
        QCOMPARE(counter.Count(), 1);
        QCOMPARE(Game.MoveCount, 6);
    }

    void tinyCellsKeepAnUndrawnCursor() {
        LoadPosition("--------------------------------------------------\r\n"
                     "-xo-----------------------------------------------\r\n");
        const QImage before = Rgb32(form->imageGo->grab().toImage());
        Arrows("LLLLR");
        QVERIFY(form->Cursor().Shown);
        QVERIFY(!form->imageGo->CursorCell());
        QCOMPARE(Rgb32(form->imageGo->grab().toImage()), before);
        Arrows("RR");
        QTest::keyClick(form->imageGo, Qt::Key_Return);
        QCOMPARE(Cells[3][1].Color, TStone{0});
        QCOMPARE(pauses.size(), std::size_t{1});
    }

    // The frame needs two rings on each side and a pixel between them: a
    // square of 13 pixels takes it, one of 12 does not.
    void cursorDrawnFromThirteenPixels_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("13 pixels") << 13 << true;
        QTest::newRow("12 pixels") << 12 << false;
    }
    void cursorDrawnFromThirteenPixels() {
        QFETCH(int, cell);
        QFETCH(bool, drawn);
        int columns = 1;
        while (columns < 400 && BoardGeometry(columns, 1).CellWidth > cell) {
            ++columns;
        }
        QCOMPARE(BoardGeometry(columns, 1).CellWidth, cell);
        const std::string row = "xo" + std::string(std::size_t(columns) - 2, '-') + "\r\n";
        LoadPosition(row.c_str());
        Arrows("R");
        QVERIFY(form->Cursor().Shown);
        QCOMPARE(form->imageGo->CursorCell().has_value(), drawn);
    }

    void loadedSmallerBoardKeepsTheCursorOnIt() {
        Arrows("URRR");
        QCOMPARE(form->Cursor().Square, MakePoint(7, 3));
        LoadPosition("xo-\r\n");
        QCOMPARE(form->Cursor().Square, MakePoint(2, 0));
        QCOMPARE(form->imageGo->CursorCell(), std::optional<QRect>(QRect(266, 0, 134, 402)));
    }

    void windowUnchangedUntilTheFirstArrow() {
        const QImage window = Rgb32(form->grab().toImage());
        const QImage board = Rgb32(form->imageGo->grab().toImage());
        QCOMPARE(board, Rgb32(form->imageGo->Picture()));
        // Holding the focus draws nothing.
        form->imageGo->clearFocus();
        QCOMPARE(Rgb32(form->grab().toImage()), window);
        form->imageGo->setFocus();

        const QImage picture = form->imageGo->Picture().copy();
        Arrows("U");
        QCOMPARE(form->imageGo->Picture(), picture);
        const QImage withCursor = Rgb32(form->imageGo->grab().toImage());
        const QRect cell(200, 150, 51, 51);
        for (int y = 0; y < board.height(); ++y) {
            for (int x = 0; x < board.width(); ++x) {
                if (!cell.contains(x, y)) {
                    QCOMPARE(withCursor.pixel(x, y), board.pixel(x, y));
                }
            }
        }
        QVERIFY(withCursor != board);

        // A refused press hides the cursor and changes nothing else.
        PressBoard(QPoint(175, 175));
        QCOMPARE(Rgb32(form->grab().toImage()), window);
    }

    // Every colour the cell shows under the frame, an empty square, a stone
    // of each player, the grid and both markers, meets one ring colour that
    // stands out against it.
    void cursorStandsOutOnEveryBackground_data() {
        QTest::addColumn<QString>("arrows");
        QTest::newRow("white square") << "UUL";
        QTest::newRow("yellow stone") << "UL";
        QTest::newRow("red stone") << "UDL";
        QTest::newRow("last-move marker") << "U";
        QTest::newRow("hint marker") << "UU";
    }
    void cursorStandsOutOnEveryBackground() {
        QFETCH(QString, arrows);
        Game.Hint = MakePoint(4, 2);
        form->Anzeige();
        Arrows(arrows);
        const QRect cell = *form->imageGo->CursorCell();
        const QImage shown = Rgb32(form->imageGo->grab().toImage());
        const QImage& picture = form->imageGo->Picture();
        for (int inset = 2; inset < 6; ++inset) {
            const QColor ring = shown.pixelColor(cell.left() + inset, cell.top() + 25);
            QCOMPARE(ring, inset < 4 ? QColor(Qt::black) : QColor(Qt::cyan));
        }
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor under = picture.pixelColor(x, y);
                const double best = std::max(Contrast(under, Qt::black), Contrast(under, Qt::cyan));
                QVERIFY2(best >= 4.5, qPrintable(under.name()));
            }
        }
        // The frame leaves the grid lines, the markers and the middle alone.
        for (const int inset : {0, 1, 6, 25}) {
            const QPoint left(cell.left() + inset, cell.top() + 25);
            const QPoint top(cell.left() + 25, cell.top() + inset);
            QCOMPARE(shown.pixel(left), picture.pixel(left));
            QCOMPARE(shown.pixel(top), picture.pixel(top));
        }
        QCOMPARE(shown.copy(cell.adjusted(14, 14, -14, -14)),
                 Rgb32(picture.copy(cell.adjusted(14, 14, -14, -14))));
    }

    // A loaded board without stones has no last move to tell of.
    void boardWithoutStonesDescribedWithoutALastMove() {
        LoadPosition("---\r\n---\r\n");
        QCOMPARE(Accessible(form->imageGo)->text(QAccessible::Description),
                 QStringLiteral("Gelb ist am Zug. Pfeiltasten wählen ein Feld, Eingabe oder "
                                "Leertaste setzt."));
    }

    void displaysHaveGermanNamesAndRoles() {
        QAccessibleInterface* board = Accessible(form->imageGo);
        QCOMPARE(board->role(), QAccessible::Canvas);
        QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Spielbrett"));
        QVERIFY(board->state().focusable);
        QCOMPARE(board->text(QAccessible::Description),
                 QStringLiteral("Gelb ist am Zug. Pfeiltasten wählen ein Feld, Eingabe oder "
                                "Leertaste setzt."));
        QAccessibleInterface* disc = Accessible(form->imageAktiv);
        QCOMPARE(disc->role(), QAccessible::Graphic);
        QCOMPARE(disc->text(QAccessible::Name), QStringLiteral("Am Zug: Gelb"));
        QCOMPARE(Accessible(form->labelZuege)->text(QAccessible::Name), QStringLiteral("Züge: 4"));
        QCOMPARE(Accessible(form->labelBewertung)->text(QAccessible::Name),
                 QStringLiteral("Am Zug: 2, Gegner: 2"));
    }

    void cursorSquareIsDescribed_data() {
        QTest::addColumn<QString>("arrows");
        QTest::addColumn<QString>("square");
        QTest::newRow("last move") << "U" << QStringLiteral("Spalte 5, Zeile 4: Rot");
        QTest::newRow("empty") << "UU" << QStringLiteral("Spalte 5, Zeile 3: leer");
        QTest::newRow("yellow") << "UL" << QStringLiteral("Spalte 4, Zeile 4: Gelb");
        QTest::newRow("corner") << "ULLLLLDDDDDD" << QStringLiteral("Spalte 1, Zeile 8: leer");
    }
    void cursorSquareIsDescribed() {
        QFETCH(QString, arrows);
        QFETCH(QString, square);
        Arrows(arrows);
        const QString expected = square + QStringLiteral(". Gelb ist am Zug.");
        QCOMPARE(BoardDescription(), expected);
        // Every arrow key is announced, also one that meets the edge, by the
        // spoken child alone: a screen reader refuses Qt's description
        // change events.
        SkipWithoutEvents();
        QVERIFY(TextsSent(form->imageGo, QAccessible::DescriptionChanged).isEmpty());
        const QStringList spoken = ChildFocusTexts(form->imageGo);
        QCOMPARE(spoken.size(), arrows.size());
        QVERIFY2(spoken.back().endsWith(square), qPrintable(spoken.back()));
    }

    void hintIsDescribed() {
        form->ipp1->trigger();
        const QString hint =
            QStringLiteral("Tipp: Spalte %1, Zeile %2.").arg(Game.Hint.X + 1).arg(Game.Hint.Y + 1);
        QVERIFY2(BoardDescription().contains(hint), qPrintable(BoardDescription()));
    }

    void movesAreAnnounced() {
        Arrows("UU");
        accessibleChanges.clear();
        QTest::keyClick(form->imageGo, Qt::Key_Return);
        const QString afterOwnMove =
            QStringLiteral("Spalte 5, Zeile 3: Gelb, letzter Zug. Zuletzt: Gelb auf Spalte 5, "
                           "Zeile 3. Rot ist am Zug.");
        QCOMPARE(pauses.at(0).boardDescription, afterOwnMove);

        const TPoint answer = Game.History.back();
        const QString afterAnswer = QStringLiteral("Spalte 5, Zeile 3: %1. Zuletzt: Rot auf "
                                                   "Spalte %2, Zeile %3. Gelb ist am Zug.")
                                        .arg(Cells[4][2].Color == 0 ? "Gelb" : "Rot")
                                        .arg(answer.X + 1)
                                        .arg(answer.Y + 1);
        QCOMPARE(BoardDescription(), afterAnswer);
        SkipWithoutEvents();
        QVERIFY(TextsSent(form->imageGo, QAccessible::DescriptionChanged).isEmpty());
        QCOMPARE(TextsSent(form->labelZuege, QAccessible::NameChanged),
                 (QStringList{"Züge: 5", "Züge: 6"}));
        QCOMPARE(TextsSent(form->imageAktiv, QAccessible::NameChanged),
                 (QStringList{"Am Zug: Rot", "Am Zug: Gelb"}));
        QCOMPARE(TextsSent(form->labelBewertung, QAccessible::NameChanged).first(),
                 QStringLiteral("Am Zug: 1, Gegner: 4"));
        QCOMPARE(Accessible(form->labelBewertung)->text(QAccessible::Name),
                 QStringLiteral("Am Zug: %1, Gegner: %2")
                     .arg(StoneCount(Game.Player))
                     .arg(StoneCount(Opponent(Game.Player))));
    }

    // The last square is the bottom-right one; the arrows walk there.
    void endOfTheGameIsAnnounced_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("disc");
        QTest::newRow("even count, yellow") << "xo\r\nx-\r\n"
                                            << "Gelb gewinnt bei Gleichstand, 2 zu 2."
                                            << "Sieger: Gelb";
        QTest::newRow("even count, red") << "oox-\r\n"
                                         << "Rot gewinnt bei Gleichstand, 2 zu 2."
                                         << "Sieger: Rot";
        QTest::newRow("one stone") << "ooxx-\r\n"
                                   << "Gelb gewinnt mit 1 Stein Vorsprung, 3 zu 2."
                                   << "Sieger: Gelb";
        QTest::newRow("three stones") << "xo-\r\n"
                                      << "Gelb gewinnt mit 3 Steinen Vorsprung, 3 zu 0."
                                      << "Sieger: Gelb";
    }
    void endOfTheGameIsAnnounced() {
        QFETCH(QString, position);
        QFETCH(QString, result);
        QFETCH(QString, disc);
        LoadPosition(position.toLatin1().constData());
        Arrows("RRRRRDD");
        accessibleChanges.clear();
        QTest::keyClick(form->imageGo, Qt::Key_Return);
        QVERIFY(Game.Winner != NoPlayer);
        const QString end = QStringLiteral("Spiel beendet: ") + result;
        QVERIFY2(BoardDescription().endsWith(end), qPrintable(BoardDescription()));
        QCOMPARE(Accessible(form->imageAktiv)->text(QAccessible::Name), disc);
        SkipWithoutEvents();
        QVERIFY(TextsSent(form->imageGo, QAccessible::DescriptionChanged).isEmpty());
        const QStringList spoken = ChildFocusTexts(form->imageGo);
        QCOMPARE(spoken.size(), 1);
        QVERIFY2(spoken[0].endsWith(end), qPrintable(spoken[0]));
        QCOMPARE(TextsSent(form->imageAktiv, QAccessible::NameChanged), QStringList{disc});
    }

    // Each step, move, refusal and hint takes the accessible focus as a new
    // child of the board, so a screen reader speaks it even when the text
    // repeats; the board keeps its own focus and its description.
    void everyStepIsSpoken_data() {
        QTest::addColumn<QString>("arrows");
        QTest::addColumn<QStringList>("spoken");
        QTest::newRow("up, up") << "UU"
                                << QStringList{"Spalte 5, Zeile 4: Rot", "Spalte 5, Zeile 3: leer"};
        QTest::newRow("against the edge")
            << "UUUUUU"
            << QStringList{"Spalte 5, Zeile 4: Rot",        "Spalte 5, Zeile 3: leer",
                           "Spalte 5, Zeile 2: leer",       "Spalte 5, Zeile 1: leer",
                           "Rand, Spalte 5, Zeile 1: leer", "Rand, Spalte 5, Zeile 1: leer"};
        QTest::newRow("along the bottom edge")
            << "UDDDDDL" << QStringList{"Spalte 5, Zeile 4: Rot",  "Spalte 5, Zeile 5: Gelb",
                                        "Spalte 5, Zeile 6: leer", "Spalte 5, Zeile 7: leer",
                                        "Spalte 5, Zeile 8: leer", "Rand, Spalte 5, Zeile 8: leer",
                                        "Spalte 4, Zeile 8: leer"};
    }
    void everyStepIsSpoken() {
        QFETCH(QString, arrows);
        QFETCH(QStringList, spoken);
        Arrows(arrows);
        QCOMPARE(form->Spoken(), spoken.back());
        QCOMPARE(QApplication::focusWidget(), form->imageGo);
        SkipWithoutEvents();
        QCOMPARE(ChildFocusTexts(form->imageGo), spoken);
    }

    // A screen reader reads a child after its focus event, later when keys
    // come fast: the recent children stay readable, a bounded number of
    // them, and each one's coming and going is announced.
    void recentSpokenChildrenStayReadable() {
        SkipWithoutEvents();
        const int arrows = 40;
        for (int i = 0; i < arrows; ++i) {
            Arrows(i % 2 == 0 ? "R" : "L");
        }
        const std::vector<QAccessible::Id> created =
            ChildIds(form->imageGo, QAccessible::ObjectCreated);
        const std::vector<QAccessible::Id> destroyed =
            ChildIds(form->imageGo, QAccessible::ObjectDestroyed);
        QCOMPARE(created.size(), std::size_t(arrows));
        QCOMPARE(destroyed.size(), std::size_t(arrows - 16));
        QVERIFY(std::equal(destroyed.begin(), destroyed.end(), created.begin()));
        for (std::size_t i = 0; i < created.size(); ++i) {
            QAccessibleInterface* child = QAccessible::accessibleInterface(created[i]);
            if (i < destroyed.size()) {
                QCOMPARE(child, nullptr);
            } else {
                QVERIFY(child != nullptr);
                QVERIFY(!child->text(QAccessible::Name).isEmpty());
            }
        }
        // Only the newest is the board's child, and only it is focused.
        QAccessibleInterface* board = Accessible(form->imageGo);
        QCOMPARE(board->childCount(), 1);
        QCOMPARE(QAccessible::uniqueId(board->child(0)), created.back());
        QVERIFY(board->child(0)->state().focused);
        QVERIFY(!QAccessible::accessibleInterface(created[created.size() - 2])->state().focused);
    }

    // The spoken child answers as a child of the board: its index, its place
    // on the screen over the cursor's square, its window.
    void spokenChildIsWhereTheBoardSaysItIs() {
        QAccessibleInterface* board = Accessible(form->imageGo);
        QCOMPARE(board->childCount(), 0);
        QCOMPARE(board->child(0), nullptr);
        Arrows("UU");
        QCOMPARE(board->childCount(), 1);
        QAccessibleInterface* child = board->child(0);
        QVERIFY(child != nullptr);
        QCOMPARE(board->child(1), nullptr);
        QCOMPARE(board->child(-1), nullptr);
        QCOMPARE(board->indexOfChild(child), 0);
        QCOMPARE(child->parent(), board);
        QCOMPARE(child->rect(), QRect(form->imageGo->mapToGlobal(QPoint(200, 100)), QSize(51, 51)));
        QCOMPARE(child->window(), form->windowHandle());
        QCOMPARE(child->role(), QAccessible::Client);
        QVERIFY(child->state().focusable);
        QVERIFY(!child->state().invisible);
    }

    // Nothing is said without words.
    void emptyTextIsNotSpoken() {
        QWidget board;
        TBoardSpeech speech(&board);
        speech.Say(QString(), QRect(0, 0, 5, 5));
        QCOMPARE(speech.Child(), nullptr);
        speech.Say(QStringLiteral("Rand"), QRect(0, 0, 5, 5));
        QVERIFY(speech.Child() != nullptr);
        speech.Say(QString(), QRect(0, 0, 5, 5));
        QCOMPARE(speech.Spoken(), QStringLiteral("Rand"));
    }

    // The keys are on "Zieh": the computer's move is the board's child, but
    // neither takes nor claims the accessible focus, so the screen reader
    // stays on the button that the next Return presses.
    void spokenChildTakesTheFocusOnlyWithTheBoard() {
        QTest::keyClick(form->imageGo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->speedKI);
        QVERIFY(form->isActiveWindow());
        accessibleChanges.clear();
        QTest::keyClick(form->speedKI, Qt::Key_Space);
        QCOMPARE(Game.MoveCount, 5);
        QVERIFY(form->Spoken().startsWith(QStringLiteral("Gelb auf")));
        QAccessibleInterface* child = Accessible(form->imageGo)->child(0);
        QVERIFY(child != nullptr);
        QVERIFY(!child->state().focused);
        SkipWithoutEvents();
        QVERIFY(ChildFocusTexts(form->imageGo).isEmpty());
        // Said all the same, as a notification where the keys are.
        QCOMPARE(NoticeTexts(form->imageGo), QStringList{form->Spoken()});
    }

    // Either form of notification carries the text, and only that form goes
    // out; the window uses the one of its platform.
    void noticeGoesOutInOneForm_data() {
        QTest::addColumn<TNoticeForm>("form");
        QTest::newRow("shown notification") << TNoticeForm::ShownNotification;
        QTest::newRow("value change") << TNoticeForm::ValueChange;
    }
    void noticeGoesOutInOneForm() {
        QFETCH(TNoticeForm, form);
        SkipWithoutEvents();
        QCOMPARE(PlatformNoticeForm(), ThisPlatformsNotice);
        QWidget window;
        auto* board = new QWidget(&window);
        auto* button = new QPushButton(QStringLiteral("Zieh"), &window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        TBoardSpeech speech(board, form);
        accessibleChanges.clear();
        speech.Say(QStringLiteral("Rot auf Spalte 3, Zeile 5, dreht 1 Stein"), QRect(0, 0, 5, 5));
        const TNoticeForm other = form == TNoticeForm::ValueChange ? TNoticeForm::ShownNotification
                                                                   : TNoticeForm::ValueChange;
        QCOMPARE(NoticeTexts(board, form),
                 QStringList{QStringLiteral("Rot auf Spalte 3, Zeile 5, dreht 1 Stein")});
        QVERIFY(NoticeTexts(board, other).isEmpty());
        QVERIFY(ChildFocusTexts(board).isEmpty());
    }

    // With the keys on the board the news takes the focus and shows no
    // notification; in a window that is not active it waits for the focus.
    void noticeOnlyWhereTheKeysAreElsewhere() {
        SkipWithoutEvents();
        accessibleChanges.clear();
        Arrows("U");
        QVERIFY(!ChildFocusTexts(form->imageGo).isEmpty());
        QVERIFY(NoticeTexts(form->imageGo).isEmpty());
        QTest::keyClick(form->imageGo, Qt::Key_Tab);
        QVERIFY(form->isActiveWindow());
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(!form->isActiveWindow());
        accessibleChanges.clear();
        form->Neu1->trigger();
        QVERIFY(form->Spoken().startsWith(QStringLiteral("Neues Spiel")));
        QVERIFY(NoticeTexts(form->imageGo).isEmpty());
        QVERIFY(ChildFocusTexts(form->imageGo).isEmpty());
    }

    // A held arrow moves the cursor with every repeat but says only the
    // square it stops on, soon after the last repeat.
    void heldArrowSaysWhereItStops_data() {
        QTest::addColumn<int>("repeats");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("one square") << 1 << "Spalte 7, Zeile 4: leer";
        QTest::newRow("two squares") << 2 << "Spalte 8, Zeile 4: leer";
        QTest::newRow("into the edge") << 6 << "Rand, Spalte 8, Zeile 4: leer";
    }
    void heldArrowSaysWhereItStops() {
        QFETCH(int, repeats);
        QFETCH(QString, spoken);
        Arrows("U");
        QTest::keyClick(form->imageGo, Qt::Key_Right);
        accessibleChanges.clear();
        for (int i = 0; i < repeats; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(form->imageGo, &repeat);
        }
        QCOMPARE(form->Cursor().Square, MakePoint(std::min(5 + repeats, 7), 3));
        QCOMPARE(form->Spoken(), QStringLiteral("Spalte 6, Zeile 4: leer"));
        QTRY_COMPARE_WITH_TIMEOUT(form->Spoken(), spoken, 5000);
        SkipWithoutEvents();
        QCOMPARE(ChildFocusTexts(form->imageGo), QStringList{spoken});
    }

    // With a screen reader listening, a held arrow's first press and its
    // release go through the screen reader, which may take them for itself;
    // the repeats go straight to the board, also where Qt takes them for
    // new presses (a release and a press of the same moment). The square is
    // said when the key is let go, not after the quiet time after the last
    // repeat, and nothing is said on the way.
    void heldArrowGoesPastTheScreenReader_data() {
        QTest::addColumn<bool>("markedAsRepeats");
        QTest::newRow("repeats marked by Qt") << true;
        QTest::newRow("repeats taken for presses") << false;
    }
    void heldArrowGoesPastTheScreenReader() {
#ifdef WENDESCHEIBE_ACCESSIBILITY_SWITCH
        QFETCH(bool, markedAsRepeats);
        QWindow* window = form->windowHandle();
        auto keyboard = [window](QEvent::Type type, ulong time, bool repeat) {
            QWindowSystemInterface::handleKeyEvent(window, time, type, Qt::Key_Right,
                                                   Qt::NoModifier, QString(), repeat);
        };
        Arrows("U");
        form->findChild<QTimer*>(QStringLiteral("heldArrowSpeech"))->setInterval(60000);
        ScreenReaderStandIn screenReader(window);
        accessibleChanges.clear();
        keyboard(QEvent::KeyPress, 1000, false);
        QTRY_COMPARE(form->Cursor().Square, MakePoint(5, 3));
        for (ulong time = 1660; time < 1900; time += 40) {
            keyboard(QEvent::KeyRelease, time, markedAsRepeats);
            keyboard(QEvent::KeyPress, time, markedAsRepeats);
            QTRY_COMPARE(form->Cursor().Square.X,
                         std::min<std::int64_t>(7, 6 + (time - 1660) / 40));
        }
        QCOMPARE(form->Spoken(), QStringLiteral("Spalte 6, Zeile 4: leer"));
        keyboard(QEvent::KeyRelease, 1950, false);
        QTRY_COMPARE(form->Spoken(), QStringLiteral("Rand, Spalte 8, Zeile 4: leer"));
        QCOMPARE(screenReader.Presses(), 1);
        QCOMPARE(screenReader.Reported().front().type, QEvent::KeyPress);
        QCOMPARE(screenReader.Reported().back().type, QEvent::KeyRelease);
        QVERIFY(!screenReader.Reported().back().autoRepeat);
        QCOMPARE(ChildFocusTexts(form->imageGo),
                 (QStringList{"Spalte 6, Zeile 4: leer", "Rand, Spalte 8, Zeile 4: leer"}));
#else
        QSKIP("keys from the platform need Qt's private headers (qt6-base-private-dev)");
#endif
    }

    // The keyboard's events of one repeat may reach the window apart, the
    // press a few milliseconds after the release: the square is not said
    // on the way, and the repeat goes straight to the board.
    void repeatWhosePressComesLate() {
#ifdef WENDESCHEIBE_ACCESSIBILITY_SWITCH
        QWindow* window = form->windowHandle();
        auto keyboard = [window](QEvent::Type type, ulong time) {
            QWindowSystemInterface::handleKeyEvent(window, time, type, Qt::Key_Right,
                                                   Qt::NoModifier);
        };
        Arrows("U");
        form->findChild<QTimer*>(QStringLiteral("heldArrowSpeech"))->setInterval(60000);
        ScreenReaderStandIn screenReader(window);
        accessibleChanges.clear();
        keyboard(QEvent::KeyPress, 1000);
        QTRY_COMPARE(form->Cursor().Square, MakePoint(5, 3));
        keyboard(QEvent::KeyRelease, 1660);
        keyboard(QEvent::KeyPress, 1660);
        QTRY_COMPARE(form->Cursor().Square, MakePoint(6, 3));
        // The release is handled, and what it set going has its turn,
        // before the press comes.
        QElapsedTimer apart;
        apart.start();
        keyboard(QEvent::KeyRelease, 1700);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        keyboard(QEvent::KeyPress, 1700);
        QCoreApplication::processEvents();
        if (apart.elapsed() >= 15) {
            QSKIP("the machine held the test longer than a repeat's two events may lie apart");
        }
        QTRY_COMPARE(form->Cursor().Square, MakePoint(7, 3));
        QCOMPARE(form->Spoken(), QStringLiteral("Spalte 6, Zeile 4: leer"));
        keyboard(QEvent::KeyRelease, 1750);
        QTRY_COMPARE(form->Spoken(), QStringLiteral("Spalte 8, Zeile 4: leer"));
        QCOMPARE(screenReader.Presses(), 1);
        QCOMPARE(ChildFocusTexts(form->imageGo),
                 (QStringList{"Spalte 6, Zeile 4: leer", "Spalte 8, Zeile 4: leer"}));
#else
        QSKIP("keys from the platform need Qt's private headers (qt6-base-private-dev)");
#endif
    }

    // One arrow let go and another pressed at once: the new one is a hold of
    // its own, whose repeats go straight to the board as well, and whose
    // square is said once when it is pressed and once when it is let go.
    void otherArrowPressedRightAfterARelease() {
#ifdef WENDESCHEIBE_ACCESSIBILITY_SWITCH
        QWindow* window = form->windowHandle();
        auto keyboard = [window](QEvent::Type type, ulong time, Qt::Key key) {
            QWindowSystemInterface::handleKeyEvent(window, time, type, key, Qt::NoModifier);
        };
        Arrows("U");
        form->findChild<QTimer*>(QStringLiteral("heldArrowSpeech"))->setInterval(60000);
        ScreenReaderStandIn screenReader(window);
        accessibleChanges.clear();
        keyboard(QEvent::KeyPress, 1000, Qt::Key_Right);
        QTRY_COMPARE(form->Cursor().Square, MakePoint(5, 3));
        keyboard(QEvent::KeyRelease, 1660, Qt::Key_Right);
        keyboard(QEvent::KeyPress, 1660, Qt::Key_Right);
        keyboard(QEvent::KeyRelease, 1700, Qt::Key_Right);
        keyboard(QEvent::KeyPress, 1705, Qt::Key_Up);
        QTRY_COMPARE(form->Cursor().Square, MakePoint(6, 2));
        // Up is held until its first repeat, as a keyboard repeats.
        QTest::qWait(100);
        keyboard(QEvent::KeyRelease, 2300, Qt::Key_Up);
        keyboard(QEvent::KeyPress, 2300, Qt::Key_Up);
        QTRY_COMPARE(form->Cursor().Square, MakePoint(6, 1));
        QCOMPARE(form->Spoken(), QStringLiteral("Spalte 7, Zeile 3: leer"));
        keyboard(QEvent::KeyRelease, 2350, Qt::Key_Up);
        QTRY_COMPARE(form->Spoken(), QStringLiteral("Spalte 7, Zeile 2: leer"));
        QCOMPARE(screenReader.Presses(), 2);
        QCOMPARE(ChildFocusTexts(form->imageGo),
                 (QStringList{"Spalte 6, Zeile 4: leer", "Spalte 7, Zeile 3: leer",
                              "Spalte 7, Zeile 2: leer"}));
#else
        QSKIP("keys from the platform need Qt's private headers (qt6-base-private-dev)");
#endif
    }

    // An arrow changes none of the displays' names, and a name that stays
    // is not announced again: each announcement keeps the screen reader busy
    // before it gets to the next square.
    void arrowsLeaveTheDisplaysNamesAlone() {
        SkipWithoutEvents();
        Arrows("UURRDL");
        for (QWidget* display :
             {static_cast<QWidget*>(form->imageAktiv), static_cast<QWidget*>(form->labelZuege),
              static_cast<QWidget*>(form->labelBewertung)}) {
            QVERIFY2(TextsSent(display, QAccessible::NameChanged).isEmpty(),
                     qPrintable(display->accessibleName()));
        }
    }

    // An arrow asks for the board's paint where the frame leaves and where
    // it arrives; a screen grab would paint anyway and show nothing missing.
    void arrowRepaintsTheCellsItLeavesAndReaches() {
        PaintWatch watch(form->imageGo);
        Arrows("U");
        QTRY_VERIFY(watch.Painted().contains(QRect(200, 150, 51, 51)));
        watch.Clear();
        Arrows("U");
        QTRY_VERIFY(watch.Painted().contains(QRect(200, 100, 51, 51)));
        QVERIFY(watch.Painted().contains(QRect(200, 150, 51, 51)));
        // A key that does not move the frame paints nothing.
        QCoreApplication::processEvents();
        watch.Clear();
        QTest::keyClick(form->imageGo, Qt::Key_P);
        QCoreApplication::processEvents();
        QVERIFY(watch.Painted().isEmpty());
    }

    // The rings lie at the same distance from every side of the cell.
    void cursorRingsOnEverySide() {
        Arrows("UU");
        const QRect cell = *form->imageGo->CursorCell();
        const QImage shown = Rgb32(form->imageGo->grab().toImage());
        const QImage& picture = form->imageGo->Picture();
        const int middle = 25;
        for (int inset = 0; inset < 8; ++inset) {
            const QPoint sides[] = {{cell.left() + inset, cell.top() + middle},
                                    {cell.right() - inset, cell.top() + middle},
                                    {cell.left() + middle, cell.top() + inset},
                                    {cell.left() + middle, cell.bottom() - inset}};
            for (const QPoint& point : sides) {
                const QColor expected = inset < 2   ? picture.pixelColor(point)
                                        : inset < 4 ? QColor(Qt::black)
                                        : inset < 6 ? QColor(Qt::cyan)
                                                    : picture.pixelColor(point);
                QCOMPARE(shown.pixelColor(point), expected);
            }
        }
    }

    // The check box's parent is a stand-in for its menu that answers as the
    // menu does; a screen reader's press on the box ticks the entry.
    void checkBoxParentAndPress() {
        QAccessibleInterface* menu = Accessible(form->Einstellung1);
        QAccessibleInterface* item = menu->child(0);
        QAccessibleInterface* standIn = item->parent();
        QVERIFY(standIn != nullptr);
        QVERIFY(standIn->isValid());
        QCOMPARE(standIn->role(), QAccessible::PopupMenu);
        QCOMPARE(standIn->text(QAccessible::Name), menu->text(QAccessible::Name));
        QCOMPARE(standIn->childCount(), form->Einstellung1->actions().size());
        QCOMPARE(standIn->indexOfChild(item), 0);
        QCOMPARE(standIn->child(1)->object(), form->Mussdrehen1);
        QCOMPARE(standIn->parent(), menu->parent());
        QCOMPARE(item->window(), form->Einstellung1->windowHandle());
        QAccessibleActionInterface* actions = item->actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!form->KI2->isChecked());
        QCOMPARE(form->Spoken(), QStringLiteral("KI aus"));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(form->KI2->isChecked());
        QCOMPARE(form->Spoken(), QStringLiteral("KI an"));
    }

    // A message box announces itself as an alert, and Escape closes it.
    void messageBoxAlertsAndClosesByEscape() {
        bool closedByEscape = false;
        bool alerted = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            alerted =
                std::any_of(accessibleChanges.begin(), accessibleChanges.end(),
                            [box](const AccessibleChange& change) {
                                return change.type == QAccessible::Alert && change.object == box;
                            });
            QTest::keyClick(box, Qt::Key_Escape);
            closedByEscape = !box->isVisible();
            if (!closedByEscape) {
                box->button(QMessageBox::Ok)->click();
            }
        });
        form->Hilfe1->trigger();
        QVERIFY(closedByEscape);
        SkipWithoutEvents();
        QVERIFY(alerted);
    }

    // The frame of the focused button lies on all four sides of it, one
    // pixel in: drawn with the button's focus state, not a plain rectangle
    // or nothing.
    void focusedButtonFrameOnAllSides() {
        const QImage plain = Rgb32(form->speedKI->grab().toImage());
        QTest::keyClick(form->imageGo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->speedKI);
        const QImage framed = Rgb32(form->speedKI->grab().toImage());
        QCOMPARE(framed.size(), plain.size());
        const QRect frame = QRect(QPoint(0, 0), plain.size()).adjusted(1, 1, -2, -2);
        bool sides[4] = {};
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (framed.pixel(x, y) == plain.pixel(x, y)) {
                    continue;
                }
                QVERIFY2(x == frame.left() || x == frame.right() + 1 || y == frame.top() ||
                             y == frame.bottom() + 1 || frame.adjusted(1, 1, 0, 0).contains(x, y),
                         qPrintable(QStringLiteral("changed at %1, %2").arg(x).arg(y)));
                sides[0] |= x == frame.left();
                sides[1] |= x == frame.right() + 1;
                sides[2] |= y == frame.top();
                sides[3] |= y == frame.bottom() + 1;
            }
        }
        QVERIFY(sides[0] && sides[1] && sides[2] && sides[3]);
        // It takes its colours from the button, as every frame the style
        // draws for the button does.
        QPalette palette = form->speedKI->palette();
        for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::WindowText}) {
            palette.setColor(role, QColor(255, 0, 255));
        }
        form->speedKI->setPalette(palette);
        const QImage recoloured = Rgb32(form->speedKI->grab().toImage());
        QVERIFY(recoloured.pixel(frame.left(), frame.center().y()) !=
                framed.pixel(frame.left(), frame.center().y()));
    }

    void movesAreSpokenAtOnce() {
        Arrows("UU");
        QStringList spokenInPause;
        OnPause([&](int) { spokenInPause << form->Spoken(); });
        const std::int32_t redBefore = StoneCount(1);
        QTest::keyClick(form->imageGo, Qt::Key_Return);
        QCOMPARE(spokenInPause, QStringList{"Gelb auf Spalte 5, Zeile 3, dreht 1 Stein"});
        const TPoint answer = Game.History.back();
        // Red lost one stone to the move and gained the answer and its flips.
        const std::int32_t turned = StoneCount(1) - (redBefore - 1) - 1;
        const QString answerText = QStringLiteral("Rot auf Spalte %1, Zeile %2, dreht %3")
                                       .arg(answer.X + 1)
                                       .arg(answer.Y + 1)
                                       .arg(turned == 1 ? QStringLiteral("1 Stein")
                                                        : QStringLiteral("%1 Steine").arg(turned));
        QCOMPARE(form->Spoken(), answerText);
        SkipWithoutEvents();
        QCOMPARE(ChildFocusTexts(form->imageGo).mid(2),
                 (QStringList{spokenInPause[0], answerText}));
    }

    void refusedSquaresAreSpokenAndNothingElseHappens_data() {
        QTest::addColumn<QString>("arrows");
        QTest::addColumn<QString>("word");
        QTest::newRow("occupied") << "U"
                                  << "Besetzt";
        QTest::newRow("flips nothing") << "ULLLLUUU"
                                       << "Ungültig";
    }
    void refusedSquaresAreSpokenAndNothingElseHappens() {
        QFETCH(QString, arrows);
        QFETCH(QString, word);
        Arrows(arrows);
        const std::string board = BoardText();
        accessibleChanges.clear();
        QTest::keyClick(form->imageGo, Qt::Key_Return);
        QCOMPARE(form->Spoken(), word);
        QVERIFY(pauses.empty());
        QCOMPARE(BoardText(), board);
        QCOMPARE(Game.MoveCount, 4);
        SkipWithoutEvents();
        QCOMPARE(ChildFocusTexts(form->imageGo), QStringList{word});
        QVERIFY(TextsSent(form->imageGo, QAccessible::DescriptionChanged).isEmpty());
    }

    void hintIsSpoken() {
        form->ipp1->trigger();
        QVERIFY(OnBoard(Game.Hint));
        QCOMPARE(
            form->Spoken(),
            QStringLiteral("Tipp: Spalte %1, Zeile %2").arg(Game.Hint.X + 1).arg(Game.Hint.Y + 1));
    }

    // However the game ends, the result is said: after the move that ends it,
    // or once a play out is over.
    void endIsSpoken_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("own move") << "Return"
                                  << "Rot auf Spalte 2, Zeile 2, dreht 0 Steine. Spiel beendet: "
                                     "Gelb gewinnt bei Gleichstand, 2 zu 2.";
        QTest::newRow("Zieh") << "Zieh"
                              << "Rot auf Spalte 2, Zeile 2, dreht 0 Steine. Spiel beendet: "
                                 "Gelb gewinnt bei Gleichstand, 2 zu 2.";
        QTest::newRow("Simulation") << "Simulation"
                                    << "Spiel beendet: Gelb gewinnt bei Gleichstand, 2 zu 2.";
    }
    void endIsSpoken() {
        QFETCH(QString, how);
        QFETCH(QString, spoken);
        LoadPosition("xo\r\nx-\r\n");
        if (how == "Return") {
            Arrows("RRRRDD");
            QTest::keyClick(form->imageGo, Qt::Key_Return);
        } else {
            (how == "Zieh" ? form->KI1 : form->Simulation1)->trigger();
        }
        QVERIFY(Game.Winner != NoPlayer);
        QCOMPARE(form->Spoken(), spoken);
        form->ipp1->trigger();
        QCOMPARE(form->Spoken(), QStringLiteral("Kein Tipp"));
    }

    // Tab goes round the board, "Zieh" and "Neu" while it is shown; Shift+Tab
    // goes the other way.
    void tabGoesRoundTheControls_data() {
        QTest::addColumn<bool>("gameOver");
        QTest::addColumn<bool>("backwards");
        QTest::newRow("running, Tab") << false << false;
        QTest::newRow("running, Shift+Tab") << false << true;
        QTest::newRow("over, Tab") << true << false;
        QTest::newRow("over, Shift+Tab") << true << true;
    }
    void tabGoesRoundTheControls() {
        QFETCH(bool, gameOver);
        QFETCH(bool, backwards);
        if (gameOver) {
            LoadPosition("xo\r\nx-\r\n");
            Arrows("RRRRDD");
            QTest::keyClick(form->imageGo, Qt::Key_Return);
            QVERIFY(form->speedNeu->isVisible());
        }
        QList<QWidget*> round{form->speedKI};
        if (gameOver) {
            round << form->speedNeu;
        }
        if (backwards) {
            std::reverse(round.begin(), round.end());
        }
        round << form->imageGo;
        for (QWidget* next : round) {
            QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void keysClickAFocusedButton_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Space") << Qt::Key_Space;
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("Enter") << Qt::Key_Enter;
    }
    void keysClickAFocusedButton() {
        QFETCH(Qt::Key, key);
        QTest::keyClick(form->imageGo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->speedKI);
        QTest::keyClick(form->speedKI, key);
        QCOMPARE(Game.MoveCount, 5);
        QCOMPARE(QApplication::focusWidget(), form->speedKI);
    }

    // Only a button that Tab reached shows the frame; a click takes no focus.
    void focusedButtonShowsAFrame() {
        const QImage plain = Rgb32(form->speedKI->grab().toImage());
        QTest::mouseClick(form->speedKI, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->imageGo);
        QTest::keyClick(form->imageGo, Qt::Key_Tab);
        QVERIFY(Rgb32(form->speedKI->grab().toImage()) != plain);
    }

    // The ticked entries are check boxes with their mark, each in its place
    // in the menu; the other entries stay menu items.
    void checkableEntriesShowTheirMark_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("KI") << 0;
        QTest::newRow("Muss drehen") << 1;
    }
    void checkableEntriesShowTheirMark() {
        QFETCH(int, index);
        QAction* entry = form->Einstellung1->actions().at(index);
        QAccessibleInterface* item = Accessible(form->Einstellung1)->child(index);
        QVERIFY(item != nullptr);
        QCOMPARE(item->object(), entry);
        QCOMPARE(item->role(), QAccessible::CheckBox);
        QCOMPARE(item->text(QAccessible::Name), entry->text());
        QVERIFY(item->state().checkable);
        QVERIFY(item->state().checked);
        QCOMPARE(item->parent()->indexOfChild(item), index);
        entry->setChecked(false);
        QVERIFY(!item->state().checked);
        QCOMPARE(Accessible(form->Aktion1)->child(1)->role(), QAccessible::MenuItem);
    }

    // After F10, Right and Left walk the menu bar with its menus open, as
    // after Alt, and the menu shown is the one highlighted; Escape goes back
    // to the board.
    void f10ThenArrowsWalkTheMenus_data() {
        QTest::addColumn<QString>("arrows");
        QTest::addColumn<int>("menu");
        QTest::newRow("Right") << "R" << 1;
        QTest::newRow("Right, Right") << "RR" << 2;
        QTest::newRow("Right, Right, Left") << "RRL" << 1;
        QTest::newRow("Left wraps") << "L" << 3;
    }
    void f10ThenArrowsWalkTheMenus() {
        QFETCH(QString, arrows);
        QFETCH(int, menu);
        QTest::keyClick(form->imageGo, Qt::Key_F10);
        for (QChar arrow : arrows) {
            QWidget* keys = QApplication::activePopupWidget() != nullptr
                                ? QApplication::activePopupWidget()
                                : QApplication::focusWidget();
            QVERIFY(keys != nullptr);
            QTest::keyClick(keys, arrow == 'R' ? Qt::Key_Right : Qt::Key_Left);
        }
        QMenu* shown = form->MainMenu1->actions().at(menu)->menu();
        QCOMPARE(form->MainMenu1->activeAction(), shown->menuAction());
        QTRY_VERIFY(shown->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), shown);
        // The keys are in the menu shown, on its first entry; Down goes to
        // its second, not into a menu opened before.
        QCOMPARE(shown->activeAction(), shown->actions().at(0));
        QTest::keyClick(shown, Qt::Key_Down);
        QCOMPARE(shown->activeAction(), shown->actions().at(1));
        QTest::keyClick(shown, Qt::Key_Escape);
        QTRY_VERIFY(!shown->isVisible());
        QTest::keyClick(form->MainMenu1, Qt::Key_Escape);
        // The window's own focus: the offscreen platform may leave the window
        // without activation once a popup has closed.
        QTRY_COMPARE(form->focusWidget(), form->imageGo);
        QCOMPARE(form->MainMenu1->activeAction(), nullptr);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // An entry chosen after F10 gives the keys back to the board before its
    // command runs: after "Muss drehen"'s explanation they are there, and
    // the new state is said.
    void entryChosenAfterF10GivesTheKeysBack() {
        QTest::keyClick(form->imageGo, Qt::Key_F10);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::activePopupWidget(), form->Einstellung1);
        QTest::keyClick(form->Einstellung1, Qt::Key_Down);
        QCOMPARE(form->Einstellung1->activeAction(), form->Mussdrehen1);
        QWidget* keysDuringTheMessage = nullptr;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                keysDuringTheMessage = form->focusWidget();
                box->button(QMessageBox::Ok)->click();
            }
        });
        QTest::keyClick(form->Einstellung1, Qt::Key_Return);
        QCOMPARE(keysDuringTheMessage, form->imageGo);
        QVERIFY(!form->Mussdrehen1->isChecked());
        QTRY_COMPARE(form->Spoken(), QStringLiteral("Muss drehen aus"));
        QTRY_COMPARE(form->focusWidget(), form->imageGo);
    }

    void f10OpensTheMenuBar() {
        QTest::keyClick(form->imageGo, Qt::Key_F10);
        QTRY_VERIFY(form->Gomoku1->isVisible());
        QCOMPARE(form->MainMenu1->activeAction(), form->Gomoku1->menuAction());
        QTest::keyClick(form->Gomoku1, Qt::Key_Escape);
        QTest::keyClick(form->MainMenu1, Qt::Key_Escape);
        QTRY_VERIFY(!form->Gomoku1->isVisible());
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
