// The window as the GUI tests drive it: a fresh, active window for every
// test, with the blocking pause and the file dialogs replaced by recording
// stand-ins, so that the tests run at once and see what would have waited or
// asked. A test class derives from QObject and then from this, and calls
// OpenWindow and CloseWindow from its init and cleanup.
#pragma once

#include "core/board.h"
#include "ui/controls/board_control.h"
#include "ui/window/unit1.h"

#include <QAccessible>
#include <QFileDialog>
#include <QString>
#include <QtTest>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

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

    void OpenWindow() {
        pauses.clear();
        chosenFile.reset();
        dialogsShown = 0;
        dialogFolder.clear();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->Pause = [this](int milliseconds) { NotePause(milliseconds); };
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

    void NotePause(int milliseconds) {
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form->imageGo);
        pauses.push_back({milliseconds, Game.MoveCount,
                          board != nullptr ? board->text(QAccessible::Description) : QString()});
    }
};
