// Program start: the application, German texts in Qt's own dialogs, and the
// one window, centred on the screen; a file size limit fails a save instead
// of ending the program.
#include "ui/pictures/pictures.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTranslator>

#include <csignal>

namespace {

void InstallGermanTranslations(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

void CentreOnScreen(QWidget& window) {
    window.adjustSize();
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
}

} // namespace

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
    // A write past a file size limit (ulimit -f) would end the program with
    // the game unsaved; ignored, it fails with a reason that the save
    // reports, and the save leaves the old file as it was.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The menu belongs in the window, above the board, even on desktops with
    // a global menu bar; asking for one would also cost a session-bus lookup.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    InstallGermanTranslations(app);
    QApplication::setWindowIcon(ProgramIcon());
    // Lets a Wayland compositor match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("wendescheibe"));

    TForm1 window;
    Form1 = &window;
    CentreOnScreen(window);
    window.show();
    // The keys go to the board from the start, also where no window manager
    // activates a new window.
    window.activateWindow();
    return QApplication::exec();
}
