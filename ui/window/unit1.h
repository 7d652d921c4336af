// The program's one window: the board, the status line, the two buttons and
// the menu, and the handlers that connect them to the game.
#pragma once

#include "ui/window/board_cursor.h"

#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QEventLoop;
class QTimer;
class TBoardControl;
class TBoardSpeech;
class TImage;
class TSpeedButton;
enum class TBoardKey;
enum class TReadKey;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TBoardControl* imageGo = nullptr;
    TSpeedButton* speedKI = nullptr;
    TImage* imageAktiv = nullptr;
    QLabel* labelZuege = nullptr;
    QLabel* labelBewertung = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Gomoku1 = nullptr;
    QAction* Beenden1 = nullptr;
    std::vector<QIcon> ImageList1;
    QAction* Neu1 = nullptr;
    QMenu* Info1 = nullptr;
    QAction* Hilfe1 = nullptr;
    QAction* ber1 = nullptr;
    QMenu* Aktion1 = nullptr;
    QAction* KI1 = nullptr;
    QAction* KI2 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Laden1 = nullptr;
    TSpeedButton* speedNeu = nullptr;
    QMenu* Einstellung1 = nullptr;
    QAction* ipp1 = nullptr;
    QAction* Simulation1 = nullptr;
    QAction* Mussdrehen1 = nullptr;

    // The pause between moves. The user's input waits until the command is
    // over; the window meanwhile paints and answers assistive technology.
    std::function<void(int milliseconds)> Pause;
    // Shows a file dialog and gives the first chosen name, nothing on cancel.
    std::function<std::optional<QString>(QFileDialog& dialog)> RunFileDialog;

    const TBoardCursor& Cursor() const { return cursor_; }
    // What the board last said to a screen reader.
    QString Spoken() const;

public slots:
    void FormCreate();
    void imageGoMouseDown(Qt::MouseButton button, QPointF position);
    void speedKIClick();
    void Anzeige();
    void speedKIMouseDown(Qt::MouseButton button);
    void Beenden1Click();
    void Neu1Click();
    void Hilfe1Click();
    void ber1Click();
    void KI1Click();
    void Speichern1Click();
    void Laden1Click();
    void speedNeuClick();
    void ipp1Click();
    void Simulation1Click();
    void Mussdrehen1Click();
    void imageGoKeyDown(TBoardKey key, bool autoRepeat);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createActions();
    void createKeys();
    std::optional<std::string> askFileName(QFileDialog::AcceptMode mode);
    QAction* addEntry(QMenu* menu, const QString& caption, int picture, void (TForm1::*handler)());
    void RunCommand(const std::function<void()>& command);
    void AfterCommand(const std::function<void()>& step);
    void WaitAnswering(int milliseconds);
    void PlayOut();
    void ReleaseMoveCounter();
    void CopyMustFlipMark();
    void LoadPosition(const std::string& fileName);
    void RevealFileCommands();
    void HideFileCommands();
    void PlayHumanMove(std::int64_t column, std::int64_t row);
    void PutStone(TPoint square);
    void HideCursor();
    void RefreshCursor();
    void UpdateAccessibleTexts();
    void Speak(const QString& text, std::optional<TPoint> square);

    TBoardCursor cursor_;
    std::unique_ptr<TBoardSpeech> speech_;
    bool commandRunning_ = false;
    bool closed_ = false;
    std::deque<std::function<void()>> heldCommands_;
    std::vector<std::function<void()>> afterCommand_;
    QEventLoop* pauseLoop_ = nullptr;

    // Speech beyond the moves: held arrows, the results of commands and the
    // keys that read the game (unit1_keyboard.cpp, unit1_reading.cpp).
    void MoveCursor(TCursorStep step, bool autoRepeat);
    void SpeakCursor(bool atEdge);
    void createReadingKeys();
    void ReadGame(TReadKey key, int digit);
    void TypeDigit(int digit);
    std::optional<TPoint> ReadingSquare() const;
    void SpeakSwitch(QAction* entry);
    void SpeakGameOver();
    void SpeakNewGame();
    void SpeakResult(const QString& text);
    QTimer* heldArrowSpeech_ = nullptr;
    bool heldAtEdge_ = false;
    // Whether the game was over when the last command was done: a command
    // that ends it does not count as "Zieh" after the end.
    bool gameWasOver_ = false;
    // The digits typed so far for a jump, the column's first.
    QString typedDigits_;
};

extern TForm1* Form1;
