// Activation and keyboard focus after a modal dialog.
#include "ui/window/modal_return.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <cstddef>
#include <iterator>

namespace {

// Milliseconds after the dialog closed at which the activation is checked.
// The window manager answers an activation request within a few tens of
// milliseconds; later than half a second a user would already hear silence.
constexpr int Checks[] = {0, 50, 150, 400};
// Milliseconds after the first announcement at which it is made again: a
// screen reader that had not yet taken the window's activation drops the
// focus, and on a loaded machine it may take seconds to get there.
constexpr int RepeatedAnnouncements[] = {300, 1000, 2500};

// A completion list that was open when the dialog was accepted outlives the
// dialog as a popup, and the window behind it cannot become active until it
// is gone.
void ClosePopups() {
    QWidget* closed = nullptr;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (popup == closed) {
            break;
        }
        closed = popup;
        popup->close();
    }
}

// What assistive technology is told has the focus: the control's child that
// stands for its news, the control, or the window itself.
QAccessibleInterface* FocusObject(QWidget* window, QWidget* focus) {
    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(focus != nullptr ? focus : window);
    if (face == nullptr) {
        return nullptr;
    }
    QAccessibleInterface* child = face->focusChild();
    return child != nullptr ? child : face;
}

// The window tells assistive technology of its activation itself, but not
// when Qt already thought it active while the screen reader saw it go; and
// news said while the window was inactive would go unheard.
void Announce(QWidget* window, QAccessibleInterface* focusObject) {
    QAccessible::State active;
    active.active = true;
    QAccessibleStateChangeEvent activated(window, active);
    QAccessible::updateAccessibility(&activated);
    QAccessibleEvent focused(focusObject, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

QWidget* FocusStill(const QPointer<QWidget>& focus) {
    return focus != nullptr && focus->hasFocus() ? focus.data() : nullptr;
}

// A screen reader that had not yet taken the window's activation may drop
// the focus told with it; it is told again a few times, which the screen
// reader passes over when it already stands there. Only while the same
// object would be told: news said or keys moved since speak for themselves.
void AnnounceAgainLater(const QPointer<QWidget>& window, const QPointer<QWidget>& focus,
                        QAccessible::Id told) {
    for (const int delay : RepeatedAnnouncements) {
        QTimer::singleShot(delay, window, [window, focus, told] {
            if (window == nullptr || !window->isActiveWindow() ||
                QApplication::activeModalWidget() != nullptr) {
                return;
            }
            QAccessibleInterface* object = FocusObject(window, FocusStill(focus));
            if (object != nullptr && QAccessible::uniqueId(object) == told) {
                Announce(window, object);
            }
        });
    }
}

void Check(const QPointer<QWidget>& window, const QPointer<QWidget>& focus, std::size_t step) {
    if (window == nullptr || !window->isVisible()) {
        return;
    }
    if (QApplication::activeModalWidget() != nullptr) {
        return; // another dialog took over; it returns the focus itself
    }
    ClosePopups();
    if (!window->isActiveWindow()) {
        // The window system may already have given the window its focus
        // while the popup was open, when the widgets do not take the
        // window's activation; nothing would tell them later.
        if (QGuiApplication::focusWindow() != nullptr &&
            QGuiApplication::focusWindow() == window->windowHandle()) {
            QApplication::setActiveWindow(window);
        } else {
            window->activateWindow();
        }
    }
    if (focus != nullptr && focus->isVisible() && focus->window() == window &&
        QApplication::focusWidget() != focus) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (window->isActiveWindow()) {
        if (QAccessibleInterface* object = FocusObject(window, FocusStill(focus))) {
            Announce(window, object);
            AnnounceAgainLater(window, focus, QAccessible::uniqueId(object));
        }
        return;
    }
    if (step + 1 < std::size(Checks)) {
        QTimer::singleShot(Checks[step + 1] - Checks[step], window,
                           [window, focus, step] { Check(window, focus, step + 1); });
    }
}

} // namespace

void ReturnAfterModal(const QPointer<QWidget>& window, const QPointer<QWidget>& focus) {
    ClosePopups();
    if (window == nullptr) {
        return;
    }
    window->activateWindow();
    if (focus != nullptr && focus->window() == window) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    // The rest waits for the events of the dialog's closing.
    QTimer::singleShot(0, window, [window, focus] { Check(window, focus, 0); });
}
