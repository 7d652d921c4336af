// One command at a time, and the pauses of play. A pause keeps the game's
// pace and holds the user's clicks and keys until the command is over, in
// the order they came; the window meanwhile paints and answers a screen
// reader, which gives up on a program that does not answer within a second.
#include "ui/window/unit1.h"

#include "ui/window/message_box.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>

// A command that arrives while another runs (a screen reader's press on a
// button, a dropped file) waits for it, as the held input does.
void TForm1::RunCommand(const std::function<void()>& command) {
    if (commandRunning_) {
        heldCommands_.push_back(command);
        return;
    }
    commandRunning_ = true;
    RunGuarded(command);
    while (!heldCommands_.empty()) {
        const std::function<void()> next = heldCommands_.front();
        heldCommands_.pop_front();
        RunGuarded(next);
    }
    commandRunning_ = false;
    for (const std::function<void()>& step : afterCommand_) {
        QTimer::singleShot(0, this, step);
    }
    afterCommand_.clear();
}

// Runs once the event loop takes over again after the running command.
void TForm1::AfterCommand(const std::function<void()>& step) {
    if (commandRunning_) {
        afterCommand_.push_back(step);
    } else {
        QTimer::singleShot(0, this, step);
    }
}

void TForm1::WaitAnswering(int milliseconds) {
    if (closed_) {
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    pauseLoop_ = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    pauseLoop_ = nullptr;
}

// Closing in a pause ends the pause and the command: no answer, no further
// move of a play out, and nothing held back runs any more.
void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted()) {
        return;
    }
    closed_ = true;
    heldCommands_.clear();
    if (pauseLoop_ != nullptr) {
        pauseLoop_->quit();
    }
}
