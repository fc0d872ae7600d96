/*
 * Turns a wanted client size into an outer window size, using the window's own styles, menu and
 * DPI. It can also centre the window over an owner or the work area while keeping it on the work
 * area.
 */
#include "win32/WindowPlacement.h"

#include <algorithm>

SIZE OuterSize(HWND window, SIZE client)
{
    RECT rect{0, 0, client.cx, client.cy};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    // The window's own DPI gives frame widths that match its monitor.
    AdjustWindowRectExForDpi(&rect, style, GetMenu(window) != nullptr, exStyle, GetDpiForWindow(window));
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void PlaceCentred(HWND window, HWND owner, SIZE client)
{
    const SIZE outer = OuterSize(window, client);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(owner != nullptr ? owner : window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    RECT around = work;
    if (owner != nullptr)
        GetWindowRect(owner, &around);
    // Centres over the owner's window rectangle, or over the work area when there is none; an
    // owner spanning 100 to 700 with an outer width of 300 gives left = 250.
    const int left = (around.left + around.right - outer.cx) / 2;
    const int top = (around.top + around.bottom - outer.cy) / 2;
    // The max keeps the upper bound at or above the lower one. A window wider or taller than the
    // work area is pinned to its left or top edge.
    SetWindowPos(window, nullptr, std::clamp<int>(left, work.left, std::max<int>(work.left, work.right - outer.cx)),
                 std::clamp<int>(top, work.top, std::max<int>(work.top, work.bottom - outer.cy)), outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}
