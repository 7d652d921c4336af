// What a screen reader learns of one UI Automation element when an event
// names it, read from the element's own provider and written as one line of
// tab-separated fields, so that a test script can match it with grep.
#pragma once

#include <windows.h>

#include <uiautomationcore.h>

#include <string>

// UTF-8 of a wide string; tabs and line ends become \t, \r and \n, so that
// one record stays one line.
std::string OneLineUtf8(const wchar_t* text, int length);

// The fields of an element: its name, control type, whether it has the
// keyboard focus, its toggle state (empty where it has none), its runtime
// id, its help text and its full description, as
// "name=…\ttype=…\tfocus=…\ttoggle=…\tid=…\thelp=…\tdescription=…".
std::string ElementFields(IRawElementProviderSimple* element);

// A VARIANT as text: a string as it is, a number or a boolean in digits.
std::string VariantText(const VARIANT& value);
