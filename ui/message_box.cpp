// Message boxes: no icon, one OK button, centred on the screen, and the
// platform's default caption (the program sets no title of its own).
#include "ui/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>

void ShowMessage(const QString& text) {
    // Without a parent the box centres on the screen, not on the window.
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.exec();
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowMessage(QString::fromUtf8(error.what()));
    }
}
