// The program's one way to tell the user something: a modal box with OK.
#pragma once

#include <QDialog>
#include <QString>

#include <exception>
#include <functional>

void ShowMessage(const QString& text);

// Runs a modal dialog and gives the activation back to the window that had
// it and the keys to the control that had them, also where no window manager
// hands them back or one takes them away.
int RunModal(QDialog& dialog);

// Runs a command handler; an exception that escapes it is shown to the user
// and the program goes on. Qt forbids exceptions from crossing its signal and
// event code, so every handler is entered through here.
void RunGuarded(const std::function<void()>& handler);
