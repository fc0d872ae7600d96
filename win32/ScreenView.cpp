/*
 * Creates child windows whose only job is painting through a TGdiTextScreen, registering their
 * window class on first use. The screen's address is passed as the creation parameter and stored
 * in the window's user data on WM_NCCREATE. Every WM_PAINT reads it back, so the screen must
 * outlive the window.
 */
#include "win32/ScreenView.h"

#include "support/Exception.h"

namespace {

const wchar_t* const ScreenViewClass = L"ZEL10PROG.TextScreen";

LRESULT CALLBACK ScreenViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // WM_NCCREATE comes before any paint and is the first message carrying the creation struct.
    // Breaking to DefWindowProcW lets creation go on.
    case WM_NCCREATE:
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        break;
    case WM_ERASEBKGND:
        // The bitmap covers every pixel: erasing first would only flicker.
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        reinterpret_cast<const TGdiTextScreen*>(GetWindowLongPtrW(window, GWLP_USERDATA))->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

ATOM RegisterScreenView()
{
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    type.lpfnWndProc = ScreenViewProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = ScreenViewClass;
    return RegisterClassExW(&type);
}

} // namespace

HWND CreateScreenView(HWND parent, const TGdiTextScreen& screen)
{
    // The function-local static registers the class on the first call only; later calls reuse the
    // atom.
    static const ATOM type = RegisterScreenView();
    // Created at zero size at the origin, so the parent must move and size it before anything
    // shows.
    HWND view = CreateWindowExW(0, MAKEINTATOM(type), L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                                GetModuleHandleW(nullptr), const_cast<TGdiTextScreen*>(&screen));
    if (view == nullptr)
        RaiseLastOSError();
    return view;
}
