// The dialogs' start folder.
#include "ui/window/dialog_folder.h"

#include <QDir>
#include <QFileInfo>

QString DialogFolder(const QString& programFolder) {
    const QFileInfo folder(programFolder);
    if (folder.isDir() && folder.isWritable()) {
        return programFolder;
    }
    return QDir::homePath();
}
