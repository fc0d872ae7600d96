#include "win32/MainWindow.h"
#include "win32/MessageDialog.h"

#include <windows.h>

#include <commctrl.h>

namespace {

// For the start-up benchmark (bench/wine/startup.sh): with
// ZEL_FIRST_PAINT_FILE set, that file is written once the window has shown
// and painted its first frame (its children included).
void MarkFirstPaint()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"ZEL_FIRST_PAINT_FILE", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    CloseHandle(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

} // namespace

// The manifest asks for per-monitor DPI awareness and the common controls
// of version 6; they are initialised before the first window.
int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int showCommand)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    SetApplicationTitle("ZEL10PROG");
    try {
        TMainWindow mainWindow;
        ShowWindow(mainWindow.Handle(), showCommand);
        RedrawWindow(mainWindow.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        MarkFirstPaint();
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (mainWindow.TranslateKeys(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        return static_cast<int>(msg.wParam);
    } catch (...) {
        ShowCurrentException();
        return 1;
    }
}
