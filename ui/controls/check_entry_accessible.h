// A checkable menu entry as assistive technology sees it: a check box in
// its menu, ticked or not. Qt 6.4 presents every entry as a plain menu item
// and does not pass on that it can be ticked, so a screen reader speaks an
// entry that is not ticked like a command.
#pragma once

// Installs the factory once; entries that cannot be ticked keep Qt's own.
void InstallCheckEntryAccessibility();
