// "Über": each way the program comes says what holds for it.
#include "ui/window/about_text.h"

#include "wendescheibe_version.h"

#include <QDir>
#include <QFileInfo>

namespace {

#ifndef Q_OS_WIN
// Where installing puts the licence and the read-me, relative to the
// program: <prefix>/games/wendescheibe beside <prefix>/share/doc/wendescheibe.
QString InstalledDocFolder(const QString& programFolder) {
    const QString folder =
        QDir::cleanPath(programFolder + QStringLiteral("/../share/doc/wendescheibe"));
    return QFileInfo::exists(folder + QStringLiteral("/copyright")) ? folder : QString();
}
#endif

QString WhereTheSourceIs(const QString& programFolder) {
#ifdef Q_OS_WIN
    Q_UNUSED(programFolder);
    return QStringLiteral("Der Quelltext liegt dem Programm bei; siehe README.txt.");
#else
    const QString docFolder = InstalledDocFolder(programFolder);
    if (!docFolder.isEmpty()) {
        return QStringLiteral("Lizenz (MIT) und README.md liegen in %1.").arg(docFolder);
    }
    return QStringLiteral("Der Quelltext liegt dem Programm bei; siehe README.md.");
#endif
}

} // namespace

QString AboutText(const QString& programFolder) {
    return QStringLiteral("Wendescheibe %1\r\n"
                          "Ein Brettspiel für zwei auf 8 × 8 Feldern, gegen den Computer.\r\n"
                          "%2")
        .arg(QStringLiteral(WENDESCHEIBE_VERSION), WhereTheSourceIs(programFolder));
}
