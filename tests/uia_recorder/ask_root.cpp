// Asks a top-level window for its UI Automation root, as a screen reader
// does when it starts and whenever another window comes to the front:
// WM_GETOBJECT with the root's object id. The window is found by its title,
// or with "--foreground" the window in front is asked, whatever its title.
// Waits up to 30 seconds for the window; exits 0 once it answered.
// Usage: ask_root.exe TITLE | ask_root.exe --foreground
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

constexpr LPARAM RootObjectId = -25;

HWND FindTarget(const wchar_t* title) {
    if (std::wcscmp(title, L"--foreground") == 0) {
        return GetForegroundWindow();
    }
    return FindWindowW(nullptr, title);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: ask_root.exe TITLE | ask_root.exe --foreground\n", stderr);
        return 2;
    }
    for (int tries = 0; tries < 300; ++tries) {
        if (const HWND window = FindTarget(argv[1])) {
            DWORD_PTR answer = 0;
            if (SendMessageTimeoutW(window, WM_GETOBJECT, 0, RootObjectId, SMTO_ABORTIFHUNG, 10000,
                                    &answer) != 0) {
                std::printf("asked window %p\n", static_cast<void*>(window));
                return 0;
            }
        }
        Sleep(100);
    }
    std::fputs("no window answered\n", stderr);
    return 1;
}
