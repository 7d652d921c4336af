// The program's one window: the board, the status line, the two buttons and
// the menu, and the handlers that connect them to the game.
#pragma once

#include "core/game_types.h"
#include "core/position_text.h"
#include "ui/window/board_cursor.h"

#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointF>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class TMenuBarReturn;
class TBoardControl;
class TComputerThinking;
class TWorkThread;
class TInputQueue;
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

    // The pause between moves: waits, then goes on with the command. The
    // window's own is a timer; the user's input waits until the command is
    // over, and the window meanwhile paints and answers a screen reader.
    std::function<void(int milliseconds, std::function<void()> then)> Pause;
    // The computer's choice for the player to move, handed to `then` once it
    // is made, as a call that gives the square or throws what the choice
    // threw. The window's own thinks on a thread of its own, and makes that
    // call there, so that handing it back allocates nothing on the window's
    // thread before the command's guard.
    using TChoice = std::function<TPoint()>;
    std::function<void(std::function<void(const TChoice&)> then)> Think;
    // The board of a position file, read and built apart from the game and
    // handed to `then` once it is read, as a call that gives it or throws
    // what the reading threw. The window's own reads on a thread of its own,
    // and makes that call there, as for the choice.
    using TReading = std::function<TReadBoard()>;
    std::function<void(const std::string& fileName, std::function<void(const TReading&)> then)>
        ReadFile;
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
    void imageGoKeyUp(TBoardKey key);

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
    void RunStep(const std::function<void()>& step);
    void WaitThen(int milliseconds, const std::function<void()>& then);
    void ThinkThen(const std::function<void(TPoint)>& then);
    void Resume(const std::function<void()>& then);
    void EndCommand();
    void AfterCommand(const std::function<void()>& step);
    void StartTimerPause(int milliseconds, std::function<void()> then);
    void StartThinking(std::function<void(const TChoice&)> then);
    bool RunKeyCommand(const QKeyEvent& key);
    void OpenMenuBar();
    void PlayOut();
    void ReleaseMoveCounter();
    void CopyMustFlipMark();
    void LoadPosition(const std::string& fileName);
    void ReadThen(const std::string& fileName, const std::function<void(TReadBoard)>& then);
    void StartReading(const std::string& fileName, std::function<void(const TReading&)> then);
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
    // A command runs from its start through its pauses and the computer's
    // thinking to its end; `waits_` counts what it still waits for.
    bool commandRunning_ = false;
    int waits_ = 0;
    bool closed_ = false;
    std::vector<std::function<void()>> afterCommand_;
    bool displaysHeldBack_ = false;
    // What the last command said, while the input it held back is handed on:
    // the first thing that input says carries it, so that a screen reader,
    // which reads only the newest text, still hears the computer's answer.
    QString carriedNews_;
    QString commandNews_;
    QTimer pauseTimer_;
    std::function<void()> afterPause_;
    TInputQueue* input_ = nullptr;
    TMenuBarReturn* menuBarReturn_ = nullptr;
    std::unique_ptr<TComputerThinking> thinking_;
    std::unique_ptr<TWorkThread> reading_;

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
