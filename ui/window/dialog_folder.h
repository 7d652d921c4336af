// Where the file dialogs open.
#pragma once

#include <QString>

// The program's own folder, where positions traditionally live beside the
// program; the user's home folder when the program's folder cannot be
// written, as for an installed program.
QString DialogFolder(const QString& programFolder);
