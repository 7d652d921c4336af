// Message boxes: no icon, one OK button, centred on the screen, and the
// platform's default caption (the program sets no title of its own).
#include "ui/window/message_box.h"

#include <QApplication>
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
        : QMessageBox(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                      QMessageBox::Ok),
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
    RunModal(box);
}

int RunModal(QDialog& dialog) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    const int result = dialog.exec();
    if (active != nullptr) {
        active->activateWindow();
    }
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
