// A checkable menu entry as assistive technology sees it: a check box in
// its menu, ticked or not. Qt 6.4 presents every entry as a plain menu item
// and does not pass on that it can be ticked, so a screen reader speaks an
// entry that is not ticked like a command.
#pragma once

#include <functional>

class QAction;

// Installs the factory once; entries that cannot be ticked keep Qt's own.
void InstallCheckEntryAccessibility();

// How a screen reader's tick reaches the entry; by default at once. The
// window puts its command queue here, so that a tick given while a command
// goes on takes effect in its turn, as a click would. Nothing puts back the
// default.
void SetCheckEntryTrigger(std::function<void(QAction* entry)> trigger);
