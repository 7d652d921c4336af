// One command at a time, and the pace of play, as states of the window
// rather than waits inside it: a command runs until it waits (for its pause,
// or for the computer's choice), and goes on when the timer or the answer
// comes. Meanwhile the window paints, answers a screen reader and takes a
// close request at once; whatever else the user does waits in the input
// queue and is handed on, in order, once the command is over.
#include "ui/window/unit1.h"

#include "core/board.h"
#include "ui/window/computer_thinking.h"
#include "ui/window/input_queue.h"
#include "ui/window/message_box.h"
#include "ui/window/work_thread.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <functional>
#include <utility>
#include <vector>

void TForm1::RunCommand(const std::function<void()>& command) {
    if (closed_) {
        return;
    }
    if (commandRunning_) {
        input_->Enqueue([this, command] { RunCommand(command); });
        return;
    }
    commandRunning_ = true;
    commandNews_.clear();
    RunStep(command);
}

// A step that leaves nothing to wait for ends the command; a pause or a
// choice that a stand-in answers at once has ended it already.
void TForm1::RunStep(const std::function<void()>& step) {
    RunGuarded(step);
    if (commandRunning_ && waits_ == 0 && !closed_) {
        EndCommand();
    }
}

void TForm1::WaitThen(int milliseconds, const std::function<void()>& then) {
    ++waits_;
    try {
        Pause(milliseconds, [this, then] { Resume(then); });
    } catch (...) {
        --waits_;
        throw;
    }
}

void TForm1::ThinkThen(const std::function<void(TPoint)>& then) {
    ++waits_;
    try {
        Think([this, then](const TChoice& choice) {
            const auto handOn = [&] { then(choice()); };
            Resume(std::cref(handOn));
        });
    } catch (...) {
        --waits_;
        throw;
    }
}

// A wait's answer arrives on the window's thread. The wait ends first, and
// the step that hands the answer on comes as a reference, which a
// std::function holds without allocating: so nothing can fail before the
// guard, which shows a failure and ends the command, releasing the input
// held back.
void TForm1::Resume(const std::function<void()>& then) {
    --waits_;
    if (!closed_) {
        RunStep(then);
    }
}

// The held input runs now, in order, until one of its entries starts a
// command that waits; the rest waits for that one. Ending a command comes
// with handing back a wait's answer, so it allocates only inside the guard:
// steps that find no memory to be scheduled are told as a failure of the
// command, and the held input runs all the same.
void TForm1::EndCommand() {
    commandRunning_ = false;
    const auto scheduleSteps = [this] {
        const std::vector<std::function<void()>> steps = std::move(afterCommand_);
        afterCommand_.clear();
        for (const std::function<void()>& step : steps) {
            QTimer::singleShot(0, this, step);
        }
    };
    RunGuarded(std::cref(scheduleSteps));
    if (input_->Empty()) {
        return;
    }
    // A held command that says nothing ("Neu") hands on the news it was given.
    if (!commandNews_.isEmpty()) {
        carriedNews_ = commandNews_;
    }
    const auto goOn = [this] { return !commandRunning_ && !closed_; };
    input_->Replay(std::cref(goOn));
    carriedNews_.clear();
}

// Runs once the event loop takes over again after the running command.
void TForm1::AfterCommand(const std::function<void()>& step) {
    if (commandRunning_) {
        afterCommand_.push_back(step);
    } else {
        QTimer::singleShot(0, this, step);
    }
}

void TForm1::StartTimerPause(int milliseconds, std::function<void()> then) {
    afterPause_ = std::move(then);
    pauseTimer_.start(milliseconds);
}

void TForm1::StartThinking(std::function<void(const TChoice&)> then) {
    thinking_->Start(Game.Player, Game.MustFlip, std::move(then));
}

// The keys that no control claims and that the window answers itself; they
// take the same way when they were held back.
bool TForm1::RunKeyCommand(const QKeyEvent& key) {
    if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier) {
        OpenMenuBar();
        return true;
    }
    return false;
}

// Closing wins over everything: the pause, the play out, the computer's
// thinking and the input held back all end here, and nothing of them runs
// or appears afterwards.
void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted()) {
        return;
    }
    closed_ = true;
    // A menu open at that moment goes with the window.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    input_->Clear();
    pauseTimer_.stop();
    afterPause_ = nullptr;
    thinking_->Cancel();
    reading_->Cancel();
    afterCommand_.clear();
}
