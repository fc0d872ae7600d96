/*
 * Creates the fixed-size main window that shows the text screen. The constructor draws the frame,
 * creates the window with its menu and keys, adds the screen view and sizes everything before
 * starting the session. RefreshScreen rewrites the screen values from the session and renders
 * again. LayOut picks the font size that fits the monitor and sizes the window to the bitmap, and
 * WindowProc passes messages to Handle, catching any exception.
 */
#include "win32/MainWindow.h"

#include "screen/MainScreen.h"
#include "support/Utf16.h"
#include "win32/MessageDialog.h"
#include "win32/ScreenView.h"
#include "win32/WindowPlacement.h"

namespace {

const wchar_t* const MainWindowClass = L"ZEL10PROG.MainForm";
// A single fixed border: the window cannot be resized or maximised.
constexpr DWORD MainWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

void RegisterMainWindow(WNDPROC procedure)
{
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hIcon = LoadIconW(type.hInstance, L"MAINICON");
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = MainWindowClass;
    if (RegisterClassExW(&type) == 0)
        RaiseLastOSError();
}

} // namespace

// FStandardFontSize is the model's initial font size, kept as the starting point for every later
// fit.
TMainWindow::TMainWindow() : FStandardFontSize(FScreen.Data().FontSize())
{
    DrawScreenFrame(FScreen.Data());
    RegisterMainWindow(WindowProc);
    // this is passed as creation data, so WindowProc can find the object from WM_NCCREATE onward.
    FWindow = CreateWindowExW(0, MainWindowClass, Utf16(ApplicationTitle()).c_str(), MainWindowStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, CreateMainMenu(),
                              GetModuleHandleW(nullptr), this);
    if (FWindow == nullptr)
        RaiseLastOSError();
    FKeys = CreateMainAccelerators();
    FView = CreateScreenView(FWindow, FScreen);
    LayOut();

    // The session starts only after the window, view and layout are in place.
    FSession.Start();
}

TMainWindow::~TMainWindow()
{
    DestroyAcceleratorTable(FKeys);
}

bool TMainWindow::TranslateKeys(MSG& msg) const
{
    return TranslateAcceleratorW(FWindow, FKeys, &msg) != 0;
}

void TMainWindow::RefreshScreen()
{
    WriteScreenValues(FScreen.Data(),
                      ScreenValuesOf(FSession.Document(), FSession.CurrentFileName(), FSession.Modified()));
    FScreen.Render(GetDpiForWindow(FWindow));
    // The view's window text mirrors the screen for tools that read windows.
    SetWindowTextW(FView, FScreen.Text().c_str());
    InvalidateRect(FView, nullptr, FALSE);
}

void TMainWindow::RepaintNow()
{
    UpdateWindow(FWindow);
    UpdateWindow(FView);
}

// Whole font sizes keep the cells on whole pixels and the glyphs crisp.
void TMainWindow::FitScreen()
{
    const UINT dpi = GetDpiForWindow(FWindow);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(FWindow, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The frame's size is the outer size of an empty client area. Subtracting it from the
    // monitor's work area gives the room for the screen.
    const SIZE frame = OuterSize(FWindow, {0, 0});
    const TPixelSize room{monitor.rcWork.right - monitor.rcWork.left - frame.cx,
                          monitor.rcWork.bottom - monitor.rcWork.top - frame.cy};
    TTextScreenData& data = FScreen.Data();
    // The measuring callback sets each size it tries on the model, so the model's size is set once
    // more to the size chosen.
    data.SetFontSize(FittingFontSize(FStandardFontSize, data.Columns(), data.Rows(), room, [this, dpi](int32_t points) {
        FScreen.Data().SetFontSize(points);
        return FScreen.MeasureCell(dpi);
    }));
}

// The client area is exactly the rendered screen, at the window's DPI.
void TMainWindow::LayOut()
{
    FitScreen();
    FScreen.Render(GetDpiForWindow(FWindow));
    const SIZE client = FScreen.BitmapSize();
    const SIZE outer = OuterSize(FWindow, client);
    SetWindowPos(FWindow, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MoveWindow(FView, 0, 0, client.cx, client.cy, TRUE);
}

LRESULT CALLBACK TMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* form = reinterpret_cast<TMainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that arrive before CreateWindowExW returns, while FWindow is still null, go to the
    // default procedure.
    if (form == nullptr || form->FWindow == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    // The general error handler: no exception unwinds through the system's
    // message dispatch.
    try {
        return form->Handle(message, wParam, lParam);
    } catch (...) {
        ShowCurrentException();
        return 0;
    }
}

LRESULT TMainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // The screen view covers the whole client area.
        return 0;
    case WM_COMMAND:
        RunCommand(static_cast<TMenuCommand>(LOWORD(wParam)));
        return 0;
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        // Only the suggested position is taken; LayOut works out the size for the new DPI.
        SetWindowPos(FWindow, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        LayOut();
        return 0;
    }
    case WM_CLOSE:
        // QueryExit can refuse, which leaves the window open.
        if (FSession.QueryExit())
            DestroyWindow(FWindow);
        return 0;
    case WM_DESTROY:
        FSession.Finish();
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(FWindow, message, wParam, lParam);
    }
}
