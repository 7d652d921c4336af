// A stand-in for the system's UIAutomationCore.dll, for tests under Wine,
// which has no UI Automation client: the six functions a program's UI
// Automation provider calls, from Microsoft's documented signatures. Each
// event the program raises is written as one UTF-8 line, with what a screen
// reader would read of the element it names, to the file named by the
// environment variable WENDESCHEIBE_UIA_LOG. Nothing is passed on to any
// client; the test reads the file.
//
// Clients are listening once one has asked a window for its root element:
// so it is on Windows, where the answer turns yes when a screen reader has
// connected, and it keeps the record free of anything raised before a
// reader could have heard it.
#include "element_record.h"
#include "window_record.h"

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

#include <string>

namespace {

// The event ids of a property change and of a notification, as the record
// names them; the others are the ids the program raised.
constexpr int PropertyChangedEvent = 20004;
constexpr EVENTID FocusChangedEvent = 20005;
constexpr int NotificationEvent = 20035;
// The object id of WM_GETOBJECT that asks for the UI Automation root.
constexpr LPARAM RootObjectId = -25;

LONG rootAsked = 0;
// The window the last focus event lay in, by runtime id.
std::string focusWindow;

void Record(const std::string& line) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"WENDESCHEIBE_UIA_LOG", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string whole = line + "\n";
    DWORD written = 0;
    WriteFile(file, whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr);
    CloseHandle(file);
}

std::string BstrText(BSTR text) {
    return text != nullptr ? OneLineUtf8(text, static_cast<int>(SysStringLen(text))) : "";
}

} // namespace

extern "C" {

// The program answers a client's WM_GETOBJECT with its root provider here;
// the client is told of no element (0), and from now on clients listen.
LRESULT WINAPI UiaReturnRawElementProvider(HWND window, WPARAM, LPARAM objectId,
                                           IRawElementProviderSimple* root) {
    if (objectId == RootObjectId && InterlockedExchange(&rootAsked, 1) == 0) {
        Record("root\twindow=" + std::to_string(reinterpret_cast<UINT_PTR>(window)) + "\t" +
               ElementFields(root));
        // A screen reader starts by reading the element that has the focus.
        Record("focused\t" + FocusedElementFields(root));
    }
    return 0;
}

// No host provider: the program's own elements are all a reader meets here.
HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple** host) {
    if (host == nullptr) {
        return E_INVALIDARG;
    }
    *host = nullptr;
    return S_OK;
}

BOOL WINAPI UiaClientsAreListening() {
    return InterlockedCompareExchange(&rootAsked, 0, 0) != 0;
}

// A focus in another window than the last one's brings that window to a
// screen reader's attention first: its name, and a dialog's texts.
HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* element, EVENTID event) {
    if (event == FocusChangedEvent && element != nullptr) {
        const WindowOf window = TopWindowOf(element);
        if (window.id != focusWindow) {
            focusWindow = window.id;
            Record("window\t" + window.fields);
        }
    }
    Record(std::to_string(event) + "\t" + ElementFields(element));
    return S_OK;
}

HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* element,
                                                      PROPERTYID property, VARIANT, VARIANT value) {
    Record(std::to_string(PropertyChangedEvent) + "\t" + ElementFields(element) +
           "\tproperty=" + std::to_string(property) + "\tvalue=" + VariantText(value));
    return S_OK;
}

// NotificationKind and NotificationProcessing are plain integers here, as
// the documentation numbers them (4 is "other", 1 "important, most recent").
HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple* element, int kind,
                                         int processing, BSTR text, BSTR activity) {
    Record(std::to_string(NotificationEvent) + "\t" + ElementFields(element) +
           "\tkind=" + std::to_string(kind) + "\tprocessing=" + std::to_string(processing) +
           "\ttext=" + BstrText(text) + "\tactivity=" + BstrText(activity));
    return S_OK;
}

} // extern "C"
