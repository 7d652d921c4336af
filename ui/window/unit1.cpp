// The window's construction: controls and menu, all in one place, and
// Anzeige, the one refresh of every display from the game state.
#include "ui/window/unit1.h"

#include "basis/random.h"
#include "core/board.h"
#include "core/rules.h"
#include "ui/controls/board_control.h"
#include "ui/controls/board_speech.h"
#include "ui/controls/check_entry_accessible.h"
#include "ui/controls/image_control.h"
#include "ui/controls/speed_button.h"
#include "ui/drawing/board_drawing.h"
#include "ui/pictures/pictures.h"
#include "ui/window/computer_thinking.h"
#include "ui/window/input_queue.h"
#include "ui/window/message_box.h"
#include "ui/window/work_thread.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <utility>

TForm1* Form1 = nullptr;

namespace {

constexpr QSize ClientSize(434, 470);

std::optional<QString> ExecFileDialog(QFileDialog& dialog) {
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      Pause([this](int milliseconds, std::function<void()> then) {
          StartTimerPause(milliseconds, std::move(then));
      }),
      Think([this](std::function<void(const TChoice&)> then) { StartThinking(std::move(then)); }),
      ReadFile([this](const std::string& fileName, std::function<void(const TReading&)> then) {
          StartReading(fileName, std::move(then));
      }),
      RunFileDialog(ExecFileDialog),
      input_(new TInputQueue(
          this, [this] { return commandRunning_ && !closed_; },
          [this](const QKeyEvent& key) { return RunKeyCommand(key); })),
      thinking_(std::make_unique<TComputerThinking>(this)),
      reading_(std::make_unique<TWorkThread>(this)) {
    pauseTimer_.setSingleShot(true);
    pauseTimer_.setTimerType(Qt::PreciseTimer);
    connect(&pauseTimer_, &QTimer::timeout, this,
            [this] { std::exchange(afterPause_, nullptr)(); });
    setWindowTitle(QStringLiteral("Wendescheibe"));
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(11);
    setFont(font);

    ImageList1 = ImageListPictures();
    createControls();
    createActions();
    createKeys();
    createReadingKeys();
    // The window takes exactly the size of the menu bar and the client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setAcceptDrops(true);
    FormCreate();
}

TForm1::~TForm1() {
    SetCheckEntryTrigger(nullptr);
}

void TForm1::createControls() {
    auto* client = new QWidget(this);
    client->setFixedSize(ClientSize);
    client->setAutoFillBackground(true);
    QPalette background = client->palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    client->setPalette(background);
    setCentralWidget(client);

    imageGo = new TBoardControl(client);
    imageGo->setGeometry(16, 16, 401, 401);
    speech_ = std::make_unique<TBoardSpeech>(imageGo);
    connect(imageGo, &TImage::mouseDown, this, [this](Qt::MouseButton button, QPointF position) {
        RunCommand([this, button, position] {
            HideCursor();
            imageGoMouseDown(button, position);
        });
    });
    connect(imageGo, &TBoardControl::keyDown, this, [this](TBoardKey key, bool autoRepeat) {
        RunCommand([this, key, autoRepeat] { imageGoKeyDown(key, autoRepeat); });
    });
    connect(imageGo, &TBoardControl::keyUp, this,
            [this](TBoardKey key) { RunCommand([this, key] { imageGoKeyUp(key); }); });
    // First in the focus chain, the board gets the keys when the window opens.
    imageGo->setFocusPolicy(Qt::StrongFocus);
    imageGo->setAccessibleName(QStringLiteral("Spielbrett"));

    imageAktiv = new TImage(client);
    imageAktiv->setGeometry(24, 432, 25, 25);
    imageAktiv->SetTransparent(true);
    imageAktiv->SetAccessibleRole(QAccessible::Graphic);

    labelZuege = new QLabel(QStringLiteral("0"), client);
    labelZuege->setGeometry(56, 436, 8, 14);
    labelBewertung = new QLabel(QStringLiteral("labelBewertung"), client);
    labelBewertung->setGeometry(96, 436, 91, 14);

    speedNeu = new TSpeedButton(QStringLiteral("Neu"), NeuGlyph(), client);
    speedNeu->setGeometry(272, 432, 65, 25);
    speedNeu->hide();
    connect(speedNeu, &QToolButton::clicked, this,
            [this] { RunCommand([this] { speedNeuClick(); }); });

    speedKI = new TSpeedButton(QStringLiteral("Zieh"), ZiehGlyph(), client);
    speedKI->setGeometry(352, 432, 65, 25);
    connect(speedKI, &QToolButton::clicked, this,
            [this] { RunCommand([this] { speedKIClick(); }); });
    connect(speedKI, &TSpeedButton::mouseDown, this, [this](Qt::MouseButton button) {
        RunCommand([this, button] { speedKIMouseDown(button); });
    });
    // Tab goes round the board, "Zieh" and "Neu" while it is shown.
    setTabOrder(imageGo, speedKI);
    setTabOrder(speedKI, speedNeu);
}

QAction* TForm1::addEntry(QMenu* menu, const QString& caption, int picture,
                          void (TForm1::*handler)()) {
    QAction* entry = menu->addAction(caption);
    if (picture >= 0) {
        entry->setIcon(ImageList1[static_cast<std::size_t>(picture)]);
    }
    if (handler != nullptr) {
        connect(entry, &QAction::triggered, this,
                [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    }
    return entry;
}

void TForm1::createActions() {
    MainMenu1 = menuBar();
    // The menu bar keeps the system's menu font; only the controls take the
    // window's font.
    MainMenu1->setFont(QApplication::font("QMenuBar"));

    Gomoku1 = MainMenu1->addMenu(QStringLiteral("Spiel"));
    Neu1 = addEntry(Gomoku1, QStringLiteral("Neu"), 1, &TForm1::Neu1Click);
    Laden1 = addEntry(Gomoku1, QStringLiteral("Laden"), 7, &TForm1::Laden1Click);
    Laden1->setVisible(false);
    Speichern1 = addEntry(Gomoku1, QStringLiteral("Speichern"), 6, &TForm1::Speichern1Click);
    Speichern1->setVisible(false);
    // Closing never waits for a command, not even for one in its pause.
    Beenden1 = addEntry(Gomoku1, QStringLiteral("Beenden"), 0, nullptr);
    connect(Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
    connect(Gomoku1, &QMenu::aboutToShow, this, &TForm1::RevealFileCommands);
    connect(Gomoku1, &QMenu::aboutToHide, this, &TForm1::HideFileCommands);

    // A checkable action turns its mark over before it reports the trigger;
    // a screen reader hears the mark too.
    InstallCheckEntryAccessibility();
    SetCheckEntryTrigger([this](QAction* entry) {
        if (commandRunning_ && !closed_) {
            input_->Enqueue([entry = QPointer<QAction>(entry)] {
                if (entry != nullptr) {
                    entry->trigger();
                }
            });
        } else {
            entry->trigger();
        }
    });
    Einstellung1 = MainMenu1->addMenu(QStringLiteral("Einstellung"));
    KI2 = addEntry(Einstellung1, QStringLiteral("KI"), -1, nullptr);
    KI2->setCheckable(true);
    KI2->setChecked(true);
    QFont bold = KI2->font();
    bold.setBold(true);
    KI2->setFont(bold);
    Einstellung1->setDefaultAction(KI2);
    Mussdrehen1 =
        addEntry(Einstellung1, QStringLiteral("Muss drehen"), -1, &TForm1::Mussdrehen1Click);
    Mussdrehen1->setCheckable(true);
    Mussdrehen1->setChecked(true);

    Aktion1 = MainMenu1->addMenu(QStringLiteral("Aktion"));
    KI1 = addEntry(Aktion1, QStringLiteral("Zieh"), 4, &TForm1::KI1Click);
    ipp1 = addEntry(Aktion1, QStringLiteral("Tipp"), 8, &TForm1::ipp1Click);
    Simulation1 = addEntry(Aktion1, QStringLiteral("Simulation"), 9, &TForm1::Simulation1Click);

    Info1 = MainMenu1->addMenu(QStringLiteral("Info"));
    Hilfe1 = addEntry(Info1, QStringLiteral("Hilfe"), 2, &TForm1::Hilfe1Click);
    ber1 = addEntry(Info1, QStringLiteral("Über"), 3, &TForm1::ber1Click);
}

void TForm1::FormCreate() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    SeedRandom(static_cast<std::uint32_t>(ticks));
    imageAktiv->Picture() = QImage(imageAktiv->width(), imageAktiv->height(), QImage::Format_RGB32);
    Neu1Click();
}

void TForm1::Anzeige() {
    // Qt's forced repaint paints every pending change of the window, so the
    // move counter and the disc hold theirs back until the window next
    // handles its paint requests: during a pause only the board and the
    // counts are new on the screen.
    labelZuege->setUpdatesEnabled(false);
    imageAktiv->setUpdatesEnabled(false);
    labelZuege->setText(QString::number(Game.MoveCount));
    DrawBoard(imageGo->Picture());
    DrawStatus(imageAktiv->Picture());
    labelBewertung->setText(QStringLiteral("%1 vs. %2")
                                .arg(StoneCount(Game.Player))
                                .arg(StoneCount(Opponent(Game.Player))));
    labelBewertung->adjustSize();
    speedNeu->setVisible(Game.Winner != NoPlayer);
    RefreshCursor();
    imageGo->repaint();
    labelBewertung->repaint();
    UpdateAccessibleTexts();
    // Once per command: a play out on a large board may show millions of
    // moves before it ends. Marked only once the release is sure to come.
    if (!displaysHeldBack_) {
        AfterCommand([this] {
            displaysHeldBack_ = false;
            ReleaseMoveCounter();
            imageAktiv->setUpdatesEnabled(true);
        });
        displaysHeldBack_ = true;
    }
}

void TForm1::ReleaseMoveCounter() {
    labelZuege->adjustSize();
    labelZuege->setUpdatesEnabled(true);
}
