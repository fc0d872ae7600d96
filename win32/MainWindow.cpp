#include "win32/MainWindow.h"

#include "document/DefaultProgram.h"
#include "screen/MainScreen.h"
#include "support/Paths.h"
#include "support/Utf16.h"
#include "win32/MessageDialog.h"
#include "win32/ScreenView.h"
#include "win32/WindowPlacement.h"

namespace {

const wchar_t* const MainWindowClass = L"ZEL10PROG.MainForm";
// A single fixed border: the window cannot be resized or maximised.
constexpr DWORD MainWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

const char* const SettingsFaultConsequence = ".\r\rEs gelten die Standardwerte. Die Datei bleibt, wie sie ist, bis "
                                             "sich Port oder Datenordner ändern; dann wird sie als "
                                             "ZEL9PROG.INI.bak aufbewahrt.";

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

TMainWindow::TMainWindow() : FStandardFontSize(FScreen.Data().FontSize()), FLink(FPort)
{
    DrawScreenFrame(FScreen.Data());
    RegisterMainWindow(WindowProc);
    FWindow = CreateWindowExW(0, MainWindowClass, Utf16(ApplicationTitle()).c_str(), MainWindowStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, CreateMainMenu(CommandAvailable),
                              GetModuleHandleW(nullptr), this);
    if (FWindow == nullptr)
        RaiseLastOSError();
    FKeys = CreateMainAccelerators();
    FView = CreateScreenView(FWindow, FScreen);
    LayOut();

    LoadSettings();
    try {
        InitProgram();
    } catch (...) {
        ShowCurrentException();
    }
}

TMainWindow::~TMainWindow()
{
    DestroyAcceleratorTable(FKeys);
}

bool TMainWindow::TranslateKeys(MSG& msg) const
{
    return TranslateAcceleratorW(FWindow, FKeys, &msg) != 0;
}

// A settings file that is not taken stays on disk until a setting changes;
// the user learns what is wrong with it before anything is built from the
// defaults.
void TMainWindow::LoadSettings()
{
    TSettingsFile file = ReadSettingsFile(SettingsFileName());
    FSettings = std::move(file.Lines);
    FSettingsForm = file.Form;
    FDataFolder = InitDataFolder(FSettings, CurrentInstallation().DataFolder);
    FPort.SetPortNumber(PortNumberFromSettings(FSettings));
    FStartPortNumber = FPort.PortNumber();
    FStartDataFolder = FDataFolder;
    if (file.Form == TSettingsForm::Unsound)
        ShowMessageDialog("?", file.Fault + SettingsFaultConsequence, mtWarning, mbOK);
}

std::string TMainWindow::DefaultFileName() const
{
    return FDataFolder + "FILENAME.ZEL";
}

// Saving from here waits for SAVE's flow: Yes stops the command as a save
// that did not take place would, so that nothing unsaved is lost.
bool TMainWindow::QuerySaveChanges(const std::string& caption)
{
    if (!FModified)
        return true;
    const std::string text = "Die Datei " + ExtractFileName(FCurrentFileName) +
                             " wurde verändert.\r\rMöchten Sie die Änderungen jetzt speichern?";
    return ShowMessageDialog(caption, text, mtConfirmation, mbYes | mbNo | mbCancel) == mrNo;
}

void TMainWindow::InitProgram()
{
    if (!QuerySaveChanges("INIT ZEL10PROG"))
        return;
    // Built aside so that a settings line too long for its field leaves the
    // program being edited whole.
    TZELFile program;
    BuildDefaultProgram(program, FSettings, FPort.PortNumber(), ReadPcClock());
    FDocument.Swap(program);
    FCurrentFileName = DefaultFileName();
    FModified = false;
    RefreshScreen();
}

void TMainWindow::RefreshScreen()
{
    WriteScreenValues(FScreen.Data(), ScreenValuesOf(FDocument, FCurrentFileName, FModified));
    FScreen.Render(GetDpiForWindow(FWindow));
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
    const SIZE frame = OuterSize(FWindow, {0, 0});
    const TPixelSize room{monitor.rcWork.right - monitor.rcWork.left - frame.cx,
                          monitor.rcWork.bottom - monitor.rcWork.top - frame.cy};
    TTextScreenData& data = FScreen.Data();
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

void TMainWindow::Close()
{
    if (QuerySaveChanges("EXIT"))
        DestroyWindow(FWindow);
}

// Whatever stood on disk stays; the user learns why the settings are not kept.
void TMainWindow::SaveSettings()
{
    const bool changed = FPort.PortNumber() != FStartPortNumber || FDataFolder != FStartDataFolder;
    SettingsLine(FSettings, PortNumberLine) = std::to_string(FPort.PortNumber());
    SettingsLine(FSettings, DataFolderLine) = FDataFolder;
    if (const std::optional<std::string> failure = SaveSettingsAtExit(FSettingsForm, FSettings, changed))
        ShowMessageDialog("EXIT", *failure, mtError, mbOK);
}

LRESULT CALLBACK TMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* form = reinterpret_cast<TMainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
        SetWindowPos(FWindow, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        LayOut();
        return 0;
    }
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY:
        SaveSettings();
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(FWindow, message, wParam, lParam);
    }
}
