#include "win32/MainWindow.h"
#include "win32/MessageDialog.h"

#include <windows.h>

#include <commctrl.h>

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
