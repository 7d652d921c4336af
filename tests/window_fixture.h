// The window as the GUI tests drive it: a fresh, active window for every
// test, with the pause, the computer's thinking, the reading of a loaded file
// and the file dialogs replaced by stand-ins that record and answer at once,
// so that a command is over when the event that started it returns and the
// tests see what would have waited or asked. A test class derives from
// QObject and then from this, and calls OpenWindow and CloseWindow from its
// init and cleanup.
#pragma once

#include "core/board.h"
#include "core/computer_player.h"
#include "core/position_text.h"
#include "ui/controls/board_control.h"
#include "ui/window/unit1.h"

#include <QAccessible>
#include <QFile>
#include <QFileDialog>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A file with the given bytes in the folder, for the window to load; its
// path, or nothing where it could not be written.
inline QString WriteFile(const QTemporaryDir& folder, const QString& name,
                         const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return {};
    }
    return path;
}

struct PauseRecord {
    int milliseconds = 0;
    std::int32_t moveCountDuringPause = 0;
    // What a screen reader hears of the board while the pause lasts.
    QString boardDescription;
};

class WindowFixture {
protected:
    std::unique_ptr<TForm1> form;
    std::vector<PauseRecord> pauses;
    // What the file dialog answers, how often it was shown, and the folder
    // it showed.
    std::optional<QString> chosenFile;
    int dialogsShown = 0;
    QString dialogFolder;
    // The window's own reading and thinking, on their threads, for the tests
    // that need them.
    std::function<void(const std::string&, std::function<void(const TForm1::TReading&)>)>
        windowReadFile;
    std::function<void(std::function<void(const TForm1::TChoice&)>)> windowThink;

    void OpenWindow() {
        pauses.clear();
        chosenFile.reset();
        dialogsShown = 0;
        dialogFolder.clear();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        OnPause([this](int milliseconds) { NotePause(milliseconds); });
        windowThink = form->Think;
        form->Think = [](const std::function<void(const TForm1::TChoice&)>& then) {
            then([] { return ChooseMove(Game.Player, Game.MustFlip); });
        };
        windowReadFile = form->ReadFile;
        form->ReadFile = [](const std::string& fileName,
                            const std::function<void(const TForm1::TReading&)>& then) {
            then([fileName] {
                TWorkStop never = TWorkStop::Never();
                return std::move(*ReadBoard(fileName, never));
            });
        };
        form->RunFileDialog = [this](QFileDialog& dialog) {
            ++dialogsShown;
            dialogFolder = dialog.directory().absolutePath();
            return chosenFile;
        };
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void CloseWindow() {
        Form1 = nullptr;
        form.reset();
    }

    // Each pause runs `during` and is over at once.
    void OnPause(std::function<void(int milliseconds)> during) {
        form->Pause = [during](int milliseconds, const std::function<void()>& then) {
            during(milliseconds);
            then();
        };
    }

    void NotePause(int milliseconds) {
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form->imageGo);
        pauses.push_back({milliseconds, Game.MoveCount,
                          board != nullptr ? board->text(QAccessible::Description) : QString()});
    }
};
