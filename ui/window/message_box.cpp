// Message boxes: no icon, one OK button, centred on the screen, and the
// program's name as the caption, as a screen reader announces it.
#include "ui/window/message_box.h"

#include "ui/window/modal_return.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <new>

namespace {

// Qt places a dialog over the window that is active, even without a parent;
// this box goes to the middle of that window's screen instead. The box has
// its final size only once it is being shown, and a move there still comes
// before it appears.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(const QString& text, QScreen* screen)
        : QMessageBox(QMessageBox::NoIcon, QStringLiteral("Wendescheibe"), text, QMessageBox::Ok),
          screen_(screen) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (screen_ != nullptr) {
            QRect placement(QPoint(), frameGeometry().size());
            placement.moveCenter(screen_->geometry().center());
            move(placement.topLeft());
        }
    }

private:
    QPointer<QScreen> screen_;
};

} // namespace

void ShowMessage(const QString& text) {
    const QWidget* window = QApplication::activeWindow();
    CentredMessageBox box(text,
                          window != nullptr ? window->screen() : QGuiApplication::primaryScreen());
    // The lines are read to a screen reader without the carriage returns
    // between them, which it would otherwise spell out.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setAccessibleName(
            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    RunModal(box);
}

int RunModal(QDialog& dialog) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const int result = dialog.exec();
    ReturnAfterModal(active, focus);
    return result;
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        // The computer's move on a huge loaded board needs memory in
        // proportion to the board; the game itself stays as it was.
        ShowMessage(QStringLiteral("Nicht genug Arbeitsspeicher für diesen Befehl."));
    } catch (const std::exception& error) {
        ShowMessage(QString::fromUtf8(error.what()));
    }
}
