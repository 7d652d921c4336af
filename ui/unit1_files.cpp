// The two hidden file commands: save the board as a position text, load one.
#include "ui/unit1.h"

#include "basis/text_file.h"
#include "core/board.h"
#include "core/position_text.h"

#include <QCoreApplication>
#include <QFile>

namespace {

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

std::string LocalFileName(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

} // namespace

// A failed write throws; the handler's guard shows the message, and the game
// and any earlier file of that name stay as they were.
void TForm1::Speichern1Click() {
    SaveDialog1->setDirectory(ProgramFolder());
    const std::optional<QString> fileName = RunFileDialog(*SaveDialog1);
    if (!fileName) {
        return;
    }
    WriteTextFile(LocalFileName(*fileName), BoardText(), true);
}

// Loading is silent: a file that is missing, unreadable or holds no board
// leaves a new game.
void TForm1::Laden1Click() {
    OpenDialog1->setDirectory(ProgramFolder());
    const std::optional<QString> fileName = RunFileDialog(*OpenDialog1);
    if (!fileName) {
        return;
    }
    LoadBoard(LocalFileName(*fileName));
    CopyMustFlipMark();
    Anzeige();
}
