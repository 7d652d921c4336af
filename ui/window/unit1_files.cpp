// The two hidden file commands, save the board as a position text and load
// one, and the other ways to reach them: Shift held as the "Spiel" menu
// opens shows them, and a file dropped onto the window loads.
#include "ui/window/unit1.h"

#include "core/board.h"
#include "core/position_text.h"
#include "core/save_failure_text.h"
#include "files/text_file.h"
#include "ui/window/dialog_folder.h"
#include "ui/window/input_queue.h"
#include "ui/window/message_box.h"
#include "ui/window/reading_texts.h"
#include "ui/window/spoken_texts.h"
#include "ui/window/work_thread.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <QtGlobal>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace {

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// The one local file that a drag carries, if it carries exactly one.
std::optional<QString> DraggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().first().isLocalFile()) {
        return std::nullopt;
    }
    return data->urls().first().toLocalFile();
}

// The file functions take the system's own bytes on Unix-like systems and
// UTF-8 on Windows, whose file names are UTF-16 underneath.
std::string LocalFileName(const QString& name) {
#ifdef Q_OS_WIN
    return name.toStdString();
#else
    return QFile::encodeName(name).toStdString();
#endif
}

// The name as the user chose it, without its folder, for speech.
QString ShownFileName(const std::string& name) {
#ifdef Q_OS_WIN
    const QString path = QString::fromStdString(name);
#else
    const QString path = QFile::decodeName(QByteArray::fromStdString(name));
#endif
    return QFileInfo(path).fileName();
}

} // namespace

// A fresh dialog for every command, made when it is needed and gone when it
// closes: a dialog kept from an earlier command would show the name chosen
// then, keep text typed into it, and could leave its completion list on the
// screen. Every dialog opens in the program's folder, or in the home folder
// where the program's folder is not writable; the chosen name comes back in
// the form the file functions take, or nothing when the user cancels.
std::optional<std::string> TForm1::askFileName(QFileDialog::AcceptMode mode) {
    QFileDialog dialog(this);
    dialog.setAcceptMode(mode);
    // The open dialog accepts a name that names no file; loading it gives a
    // new game. The save dialog replaces a file without asking.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    dialog.setDirectory(DialogFolder(ProgramFolder()));
    const std::optional<QString> fileName = RunFileDialog(dialog);
    if (!fileName) {
        return std::nullopt;
    }
    return LocalFileName(*fileName);
}

// A failed save shows the file's name and the reason; the game and any
// earlier file of that name stay as they were. A folder that could not be
// synced after the rename is no failure: the text is in the file and the
// user could do nothing about it, so it goes to the standard error only.
void TForm1::Speichern1Click() {
    if (const std::optional<std::string> fileName = askFileName(QFileDialog::AcceptSave)) {
        const TextFileWrite saved = WriteTextFile(*fileName, BoardText(), true);
        if (saved.reason) {
            ShowMessage(QString::fromStdString(SaveFailureMessage(*fileName, saved)));
            return;
        }
        if (saved.folderNotSynced) {
            qWarning("Saved %s; its folder was not synced: %s", fileName->c_str(),
                     saved.folderNotSynced.message().c_str());
        }
        SpeakResult(SavedText(ShownFileName(*fileName)));
    }
}

// A file that is missing, unreadable or holds no board leaves a new game;
// the screen reader is told which came and why.
void TForm1::Laden1Click() {
    if (const std::optional<std::string> fileName = askFileName(QFileDialog::AcceptOpen)) {
        LoadPosition(*fileName);
    }
}

// The file is read on a thread of its own, however large the board; the
// command goes on, as a move does after its pause, once the board is read.
void TForm1::LoadPosition(const std::string& fileName) {
    ReadThen(fileName, [this, fileName](TReadBoard board) {
        const LoadResult result = PutReadBoard(std::move(board));
        NoteGameStart();
        CopyMustFlipMark();
        Anzeige();
        SpeakResult(LoadedText(result, ShownFileName(fileName)));
    });
}

void TForm1::ReadThen(const std::string& fileName, const std::function<void(TReadBoard)>& then) {
    ++waits_;
    try {
        ReadFile(fileName, [this, then](const TReading& reading) {
            const auto handOn = [&] { then(reading()); };
            Resume(std::cref(handOn));
        });
    } catch (...) {
        --waits_;
        throw;
    }
}

// A failure of the reading, or of handing its board back, comes to `then`
// as a reading that throws it. Both readings are made on the thread.
void TForm1::StartReading(const std::string& fileName, std::function<void(const TReading&)> then) {
    reading_->Start(
        [fileName, then](const std::atomic<bool>& cancelled) -> std::function<void()> {
            TWorkStop stop(cancelled);
            std::optional<TReadBoard> read = ReadBoard(fileName, stop);
            if (!read) {
                return nullptr;
            }
            auto board = std::make_shared<TReadBoard>(std::move(*read));
            TReading reading = [board] { return std::move(*board); };
            return [then, reading] { then(reading); };
        },
        [then](const std::exception_ptr& failure) -> std::function<void()> {
            TReading reading = [failure]() -> TReadBoard { std::rethrow_exception(failure); };
            return [then, reading] { then(reading); };
        });
}

// The entries are shown only while the menu that Shift opened is open. A
// click that waited for a command counts with the keys held when it was made.
void TForm1::RevealFileCommands() {
    const Qt::KeyboardModifiers held =
        input_->ReplayedModifiers().value_or(QGuiApplication::queryKeyboardModifiers());
    const bool shiftHeld = held.testFlag(Qt::ShiftModifier);
    Laden1->setVisible(shiftHeld);
    Speichern1->setVisible(shiftHeld);
}

void TForm1::HideFileCommands() {
    Laden1->setVisible(false);
    Speichern1->setVisible(false);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    if (const std::optional<QString> fileName = DraggedFile(event->mimeData())) {
        event->acceptProposedAction();
        RunCommand([this, name = LocalFileName(*fileName)] { LoadPosition(name); });
    }
}
