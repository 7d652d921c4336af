// The way back from a modal dialog to the window that opened it. A window
// manager may leave that window inactive, most often when a file dialog is
// accepted while its completion list is still open; a screen reader then
// hears nothing more until the user switches windows by hand.
#pragma once

#include <QPointer>
#include <QWidget>

// Closes what the dialog left open, makes the window active again and gives
// the keys back to the control that had them. Where the window manager is
// slow to activate the window, it is asked again a few times; once the window
// is active, assistive technology is told so, along with the focus.
void ReturnAfterModal(const QPointer<QWidget>& window, const QPointer<QWidget>& focus);
