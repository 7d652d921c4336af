// The dialogs' start folder.
#include "ui/window/dialog_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Only making a file there tells for sure: on Windows the folder's
// attributes say "writable" for a folder such as Program Files whose access
// rights forbid it. The probe is removed at once.
bool TakesNewFiles(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".wendescheibe-XXXXXX")));
    return probe.open();
}

} // namespace

QString DialogFolder(const QString& programFolder) {
    if (QFileInfo(programFolder).isDir() && TakesNewFiles(programFolder)) {
        return programFolder;
    }
    return QDir::homePath();
}
