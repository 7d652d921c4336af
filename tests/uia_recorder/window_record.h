// What a screen reader reads beyond the one element an event names: the
// element that has the focus when it first meets a window, and the window a
// focus lies in, with the texts a dialog shows.
#pragma once

#include <windows.h>

#include <uiautomationcore.h>

#include <string>

// The fields (as ElementFields gives them) of the element the window's root
// names as focused; empty where it names none.
std::string FocusedElementFields(IRawElementProviderSimple* root);

// The runtime id of the top-level window the element lies in, and
// "name=…\ttype=…\ttexts=…" of that window, its texts being the names of the
// static texts inside it joined by " | ".
struct WindowOf {
    std::string id;
    std::string fields;
};
WindowOf TopWindowOf(IRawElementProviderSimple* element);
