#include "win32/StatusWindow.h"

#include "status/StatusGeometry.h"
#include "support/ObjectList.h"
#include "support/Utf16.h"
#include "win32/DialogTemplate.h"
#include "win32/StatusWindowColumn.h"
#include "win32/WindowPlacement.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int PanelRights[] = {167, 167 + 165, -1};
// Icon resources by image index (2·kind off, 2·kind + 1 on, then the constant).
constexpr const wchar_t* ImageResources[] = {
    L"Z_INPUT_OFF", L"Z_INPUT_ON",   L"Z_INPUT_OFF", L"Z_OUTPUT_ON", L"Z_INPUT_OFF",
    L"Z_MARKER_ON", L"Z_INPUT_OFF",  L"Z_FLAG_ON",   L"Z_INPUT_OFF", L"Z_COUNTER_ON",
    L"Z_INPUT_OFF", L"Z_TIMER_ON",   L"Z_CONSTANT",
};
constexpr UINT_PTR IdleTimer = 1;
// Brings the window onto whole columns once the resize that the window manager
// is in the middle of has ended.
constexpr UINT SnapMessage = WM_APP + 1;

HIMAGELIST CreateStatusImages()
{
    const auto count = static_cast<int>(std::size(ImageResources));
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, count, 0);
    for (const wchar_t* name : ImageResources) {
        auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, 16, 16, 0));
        ImageList_AddIcon(images, icon);
        DestroyIcon(icon);
    }
    return images;
}

TWindowRect ToWindowRect(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

RECT WindowRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

SIZE ClientSizeOf(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return {rect.right, rect.bottom};
}

TWindowRect WorkAreaOf(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return ToWindowRect(monitor.rcWork);
}

// The dragged edges as the system names them in WM_SIZING.
TSizingEdge EdgeOfSide(WPARAM side)
{
    switch (side) {
    case WMSZ_LEFT: return seLeft;
    case WMSZ_RIGHT: return seRight;
    case WMSZ_TOP: return seTop;
    case WMSZ_TOPLEFT: return seTopLeft;
    case WMSZ_TOPRIGHT: return seTopRight;
    case WMSZ_BOTTOMLEFT: return seBottomLeft;
    default: return side == WMSZ_BOTTOM ? seBottom : seBottomRight;
    }
}

// The window "STATUS" while it is shown: the columns, the status bar with the
// controller's identity, and polling whenever the message queue is empty.
class TStatusWindow {
public:
    TStatusWindow(const TStatusWindowStart& start, const TStatusFetch& refresh)
        : FStart(start), FRefresh(refresh), FLayout(start.Layout.value_or(DefaultStatusFormLayout())),
          FStatus(start.FirstBlock), FImages(CreateStatusImages())
    {
    }
    ~TStatusWindow() { ImageList_Destroy(FImages); }
    TStatusWindow(const TStatusWindow&) = delete;
    TStatusWindow& operator=(const TStatusWindow&) = delete;

    const TStatusFormLayout& Layout() const { return FLayout; }
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Build(HWND dialog);
    void CreateStatusBar();
    void ApplyInitialGeometry();
    SIZE FrameSize() const;
    void ApplySizeLimits();
    void Resized();
    void Snap();
    void Relayout();
    int ListBottom() const;
    void AddColumn();
    void RemoveLastColumn();
    void KindChanged(int columnIndex);
    void Idle();
    void Close();

    const TStatusWindowStart& FStart;
    const TStatusFetch& FRefresh;
    TStatusFormLayout FLayout;
    TStatusBlock FStatus;
    HIMAGELIST FImages;
    HWND FWindow = nullptr;
    HWND FStatusBar = nullptr;
    TObjectList<TStatusWindowColumn> FColumns;
    TStatusSizeLimits FLimits;
    RECT FLastRect{};
};

INT_PTR CALLBACK TStatusWindow::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<TStatusWindow*>(lParam)->Build(dialog);
        return FALSE; // the focus is on the first list
    }
    auto* window = reinterpret_cast<TStatusWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return window != nullptr ? window->Handle(message, wParam, lParam) : FALSE;
}

INT_PTR TStatusWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        Idle();
        return TRUE;
    case WM_SIZING: {
        const SIZE frame = FrameSize();
        auto& rect = *reinterpret_cast<RECT*>(lParam);
        const TWindowRect snapped = SnapSizingRect(ToWindowRect(rect), EdgeOfSide(wParam), frame.cx, frame.cy, FLimits);
        rect = {snapped.Left, snapped.Top, snapped.Right, snapped.Bottom};
        return TRUE;
    }
    case WM_SIZE:
        SendMessageW(FStatusBar, WM_SIZE, 0, 0);
        Resized();
        return TRUE;
    case SnapMessage:
        Snap();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL)
            Close();
        else if (HIWORD(wParam) == CBN_SELCHANGE)
            KindChanged(LOWORD(wParam) - StatusKindListId);
        return TRUE;
    default:
        return FALSE;
    }
}

// The frame can be dragged; the columns come with the first layout, so that
// every new list already has its final size.
void TStatusWindow::Build(HWND dialog)
{
    FWindow = dialog;
    SetWindowTextW(dialog, L"STATUS");
    SetWindowLongPtrW(dialog, GWL_STYLE, GetWindowLongPtrW(dialog, GWL_STYLE) | WS_THICKFRAME);
    CreateStatusBar();
    ApplyInitialGeometry();
    Relayout();
    if (FColumns.Count() > 0)
        SetFocus(FColumns[0]->ListView());
    SetTimer(dialog, IdleTimer, 0, nullptr);
}

void TStatusWindow::CreateStatusBar()
{
    FStatusBar = AddControl(FWindow, STATUSCLASSNAMEW, L"", 0, -1);
    SendMessageW(FStatusBar, SB_SETPARTS, std::size(PanelRights), reinterpret_cast<LPARAM>(PanelRights));
    const std::array<std::wstring, 3> texts{Utf16(" " + FStart.TypeText), Utf16(" " + FStart.SecondText), L" "};
    for (std::size_t i = 0; i < texts.size(); ++i)
        SendMessageW(FStatusBar, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(texts[i].c_str()));
}

// A kept layout gives the position, else the default layout and the centre of
// the work area. Sizes outside the sizing rules are brought inside them.
void TStatusWindow::ApplyInitialGeometry()
{
    SetWindowPos(FWindow, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    ApplySizeLimits();
    const int columns = std::clamp<int>(FLayout.ColumnCount, StatusMinColumns, FLimits.MaxColumns);
    const SIZE outer = OuterSize(FWindow, {FLimits.Widths.WidthFor(columns),
                                           std::clamp<int>(FLayout.ClientHeight, StatusMinClientHeight,
                                                           FLimits.MaxClientHeight)});
    const TWindowRect work = WorkAreaOf(GetWindow(FWindow, GW_OWNER));
    TWindowPos position{FLayout.Left, FLayout.Top};
    if (!FStart.Layout)
        position = {work.Left + (work.Width() - outer.cx) / 2, work.Top + (work.Height() - outer.cy) / 2};
    position = ClampToWorkArea(position, outer.cx, outer.cy, work);
    SetWindowPos(FWindow, nullptr, position.X, position.Y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    FLastRect = WindowRectOf(FWindow);
}

SIZE TStatusWindow::FrameSize() const
{
    const RECT window = WindowRectOf(FWindow);
    const SIZE client = ClientSizeOf(FWindow);
    return {window.right - window.left - client.cx, window.bottom - window.top - client.cy};
}

void TStatusWindow::ApplySizeLimits()
{
    const SIZE frame = FrameSize();
    FLimits = StatusSizeLimits(WorkAreaOf(FWindow), frame.cx, frame.cy);
}

// Whatever size a window manager delivered is brought onto whole columns (a
// window manager of the X server sizes the window itself, without WM_SIZING);
// the window is resized again only after the current resize has ended.
void TStatusWindow::Resized()
{
    if (FColumns.Count() == 0)
        return;
    Relayout();
    PostMessageW(FWindow, SnapMessage, 0, 0);
}

void TStatusWindow::Snap()
{
    if (FColumns.Count() == 0)
        return;
    ApplySizeLimits();
    const RECT current = WindowRectOf(FWindow);
    const SIZE frame = FrameSize();
    const TSizingEdge edge = SizingEdgeOf(ToWindowRect(FLastRect), ToWindowRect(current));
    const TWindowRect snapped = SnapSizingRect(ToWindowRect(current), edge, frame.cx, frame.cy, FLimits);
    FLastRect = {snapped.Left, snapped.Top, snapped.Right, snapped.Bottom};
    if (!(snapped == ToWindowRect(current)))
        SetWindowPos(FWindow, nullptr, snapped.Left, snapped.Top, snapped.Width(), snapped.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void TStatusWindow::Relayout()
{
    const int n = std::min(ColumnsFitting(ClientSizeOf(FWindow).cx), StatusMaxColumns);
    while (FColumns.Count() < n)
        AddColumn();
    while (FColumns.Count() > n)
        RemoveLastColumn();
    for (const auto& column : FColumns)
        column->SetListBottom(ListBottom());
}

int TStatusWindow::ListBottom() const
{
    RECT bar{};
    GetWindowRect(FStatusBar, &bar);
    return ClientSizeOf(FWindow).cy - (bar.bottom - bar.top);
}

void TStatusWindow::AddColumn()
{
    const int p = FColumns.Count();
    const TStatusColumnSlot slot = FLayout.Columns[static_cast<std::size_t>(p)];
    auto column = std::make_unique<TStatusWindowColumn>(FWindow, p, ListBottom(), slot.Kind, FImages);
    column->FillColumn(FStart.Document, slot.TopIndex);
    column->UpdateColumn(FStatus, FStart.Document);
    FColumns.Add(std::move(column));
}

// The slot keeps the column's kind and scroll position for a later AddColumn.
void TStatusWindow::RemoveLastColumn()
{
    const int p = FColumns.Count() - 1;
    FLayout.Columns[static_cast<std::size_t>(p)] = FColumns[p]->Slot();
    FColumns.Delete(p);
}

void TStatusWindow::KindChanged(int columnIndex)
{
    if (columnIndex >= 0 && columnIndex < FColumns.Count())
        FColumns[columnIndex]->KindChanged(FStatus, FStart.Document);
}

// The timer's message comes only when no other is waiting, so keys, resizes
// and changes of kind are handled between two transactions. After a failed
// fetch the columns stay as they were.
void TStatusWindow::Idle()
{
    if (!FRefresh(FStatus)) {
        Close();
        return;
    }
    for (const auto& column : FColumns)
        column->UpdateColumn(FStatus, FStart.Document);
}

void TStatusWindow::Close()
{
    KillTimer(FWindow, IdleTimer);
    for (int p = 0; p < FColumns.Count(); ++p)
        FLayout.Columns[static_cast<std::size_t>(p)] = FColumns[p]->Slot();
    FLayout.ColumnCount = FColumns.Count();
    FLayout.ClientHeight = ClientSizeOf(FWindow).cy;
    const RECT rect = WindowRectOf(FWindow);
    FLayout.Left = rect.left;
    FLayout.Top = rect.top;
    FColumns.Clear();
    EndDialog(FWindow, IDCANCEL);
}

} // namespace

TStatusFormLayout TWin32StatusWindowUI::ShowStatusWindow(const TStatusWindowStart& start, const TStatusFetch& refresh)
{
    TStatusWindow window(start, refresh);
    RunDialog(FOwner, TStatusWindow::DialogProc, reinterpret_cast<LPARAM>(&window));
    return window.Layout();
}
