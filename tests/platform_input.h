// Input as the platform delivers it: queued behind the window system's other
// events, and counted as the user's input, as a real mouse, keyboard or
// window manager's close request is. Events sent straight to a widget skip
// that queue and show nothing of how the window holds input back.
#pragma once

#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace platforminput {

inline void Click(QWidget* widget, QPoint local, Qt::KeyboardModifiers modifiers = {}) {
    QWindow* window = widget->window()->windowHandle();
    const QPointF inWindow = widget->mapTo(widget->window(), QPointF(local));
    const QPointF global = widget->mapToGlobal(QPointF(local));
    QWindowSystemInterface::handleMouseEvent(window, inWindow, global, Qt::LeftButton,
                                             Qt::LeftButton, QEvent::MouseButtonPress, modifiers);
    QWindowSystemInterface::handleMouseEvent(window, inWindow, global, Qt::NoButton, Qt::LeftButton,
                                             QEvent::MouseButtonRelease, modifiers);
}

inline void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWindowSystemInterface::handleKeyEvent(window->windowHandle(), QEvent::KeyPress, key,
                                           modifiers);
    QWindowSystemInterface::handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, key,
                                           modifiers);
}

// What a window manager sends for the title bar's close button or Alt+F4.
inline void CloseRequest(QWidget* window) {
    QWindowSystemInterface::handleCloseEvent(window->windowHandle());
}

} // namespace platforminput
