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

// The dialogs are made on first use: they are rarely needed, and building
// two file dialogs with the window would slow down every start.
void TForm1::createDialogs() {
    if (SaveDialog1 != nullptr) {
        return;
    }
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // Accepts a name that names no file; loading it gives a new game.
    OpenDialog1->setFileMode(QFileDialog::AnyFile);
}

// Every dialog opens in the program's folder; the chosen name comes back in
// the form the file functions take, or nothing when the user cancels.
std::optional<std::string> TForm1::askFileName(QFileDialog& dialog) {
    dialog.setDirectory(ProgramFolder());
    const std::optional<QString> fileName = RunFileDialog(dialog);
    if (!fileName) {
        return std::nullopt;
    }
    return LocalFileName(*fileName);
}

// A failed write throws; the handler's guard shows the message, and the game
// and any earlier file of that name stay as they were.
void TForm1::Speichern1Click() {
    createDialogs();
    if (const std::optional<std::string> fileName = askFileName(*SaveDialog1)) {
        WriteTextFile(*fileName, BoardText(), true);
    }
}

// Loading is silent: a file that is missing, unreadable or holds no board
// leaves a new game.
void TForm1::Laden1Click() {
    createDialogs();
    if (const std::optional<std::string> fileName = askFileName(*OpenDialog1)) {
        LoadBoard(*fileName);
        CopyMustFlipMark();
        Anzeige();
    }
}
