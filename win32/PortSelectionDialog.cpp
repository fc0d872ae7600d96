/*
 * Runs the RS232-MODE dialog around a TPortSelection, which holds the rows and the probing and
 * calls back through the TPortSelectionUI overrides. DialogProc stores the TPortDialog at
 * WM_INITDIALOG, where Build creates the controls and the selection, and then dispatches commands,
 * owner-draw requests and posted tasks to it. Probe answers reach the dialog through Post, which
 * may be called from other threads: tasks are queued under FTasksLock and a PostedTasksMessage
 * wakes the dialog thread to run them. WM_DESTROY clears FDialog so that later posts only queue,
 * and ShowPortSelectionDialog copies the number out only when OK was accepted.
 */
#include "win32/PortSelectionDialog.h"

#include "commands/PortSelection.h"
#include "support/Utf16.h"
#include "win32/DialogTemplate.h"
#include "win32/MessageDialog.h"
#include "win32/WindowPlacement.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Control ids; the info lines take FirstInfoLineId and the ids after it, 110 and 111 for two
// lines.
constexpr int PortListId = 100;
constexpr int ProbeButtonId = 101;
constexpr int FirstInfoLineId = 110;
constexpr int InfoLineCount = 2;
// The probes' answers wait in the dialog's queue until this message runs them.
constexpr UINT PostedTasksMessage = WM_APP + 1;
// Rows the open list shows before it scrolls.
constexpr int VisibleRows = 9;

enum { PortColumn, DeviceColumn, ControllerColumn, ColumnCount };

// Turns a left, top, width, height given at 96 DPI into a RECT scaled for the dialog; the right
// and bottom edges are scaled from the sums.
RECT At(HWND dialog, int left, int top, int width, int height)
{
    return {Scaled(dialog, left), Scaled(dialog, top), Scaled(dialog, left + width), Scaled(dialog, top + height)};
}

// The dialog's state for one run; TPortSelection talks to it as its window.
class TPortDialog : public TPortSelectionUI {
public:
    // The port in use on entry; replaced only when OK accepts a row.
    explicit TPortDialog(int32_t portNumber) : FPortNumber(portNumber) {}

    int32_t PortNumber() const { return FPortNumber; }
    bool Accepted() const { return FAccepted; }

    void Build(HWND dialog);
    // The window goes: answers that come in later stay in the queue.
    void Closed();
    void RunPostedTasks();
    // FSelection exists from Build on, before any click can arrive.
    void ProbeClicked() { FSelection->Probe(); }
    void OKClicked();
    void ShowInfo() const;
    void MeasureItem(MEASUREITEMSTRUCT& item) const;
    void DrawItem(const DRAWITEMSTRUCT& item) const;

private:
    void ShowPortError(const std::string& text) override;
    void ControllersChanged() override;
    void Post(std::function<void()> task) override;

    HWND List() const { return GetDlgItem(FDialog, PortListId); }
    // CB_GETCURSEL gives -1 when no row is chosen; that value goes on to the selection unchanged.
    int ChosenRow() const { return static_cast<int>(SendMessageW(List(), CB_GETCURSEL, 0, 0)); }
    // Each column as wide as its widest text; the open list as wide as all.
    void FitColumns();

    std::mutex FTasksLock;
    HWND FDialog = nullptr; // changed under FTasksLock, which Post reads it under
    // Tasks queued by Post, run in order on the dialog thread by RunPostedTasks.
    std::deque<std::function<void()>> FTasks;
    int32_t FPortNumber;
    bool FAccepted = false;
    // Column pixel widths set by FitColumns and read by DrawItem to split each open row.
    std::array<int, ColumnCount> FColumnWidths {};
    // Declared last, so gone first: it waits for probes that still post here.
    std::unique_ptr<TPortSelection> FSelection;
};

// A row's three cell texts in column order, converted from UTF-8.
std::array<std::wstring, ColumnCount> Cells(const TPortRow& row)
{
    return {Utf16(row.Name), Utf16(row.DeviceText), Utf16(row.Controller)};
}

// Created in tab order: OK, Abbrechen, the list, Suchen. The places are the
// form's at 96 dots per inch, scaled; the label grows to its text.
void TPortDialog::Build(HWND dialog)
{
    {
        // FDialog is set under the lock, so a probe thread posting now sees either null or the
        // live window.
        const std::lock_guard<std::mutex> lock(FTasksLock);
        FDialog = dialog;
    }
    SetWindowTextW(dialog, L"RS232-MODE");
    const std::wstring labelText = L"COM-Schnittstelle:";
    RECT label = At(dialog, 10, 13, 87, 13);
    // The label keeps its form width unless its text, measured against a 1000-pixel width, needs
    // more.
    label.right = std::max<LONG>(label.right, label.left + MeasureText(dialog, labelText, 1000).cx);
    Place(AddControl(dialog, L"STATIC", labelText, SS_LEFT | SS_NOPREFIX, -1), label);
    Place(AddControl(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK), At(dialog, 10, 72, 80, 25));
    Place(AddControl(dialog, L"BUTTON", L"Abbrechen", WS_TABSTOP, IDCANCEL), At(dialog, 95, 72, 80, 25));
    HWND list = AddControl(dialog, L"COMBOBOX", L"",
                           WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           PortListId);
    // A fixed owner-draw combo box asks WM_MEASUREITEM while it is created, so this is the height
    // MeasureItem set.
    const auto rowHeight = static_cast<int>(SendMessageW(list, CB_GETITEMHEIGHT, 0, 0));
    RECT listPlace = At(dialog, 104, 10, 156, 21);
    // Example: nine rows of 20 pixels add 180 pixels to the closed box's height.
    listPlace.bottom += VisibleRows * rowHeight; // a drop-down's height includes its open list
    Place(list, listPlace);
    for (int line = 0; line < InfoLineCount; ++line)
        Place(AddControl(dialog, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, FirstInfoLineId + line),
              At(dialog, 10, 38 + 14 * line, 250, 14));
    Place(AddControl(dialog, L"BUTTON", L"&Suchen", WS_TABSTOP, ProbeButtonId), At(dialog, 180, 72, 80, 25));

    // From here on the selection talks back through *this; DrawItem checks FSelection because the
    // list may ask to draw earlier.
    FSelection = std::make_unique<TPortSelection>(*this, FPortNumber);
    for (const TPortRow& row : FSelection->Rows())
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf16(row.Name).c_str()));
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(FSelection->Preselected()), 0);
    FitColumns();
    ShowInfo();
    // Client size 270 by 107 at 96 DPI, scaled, centred with no owner given.
    PlaceCentred(dialog, nullptr, {Scaled(dialog, 270), Scaled(dialog, 107)});
    SetFocus(list);
}

void TPortDialog::Closed()
{
    const std::lock_guard<std::mutex> lock(FTasksLock);
    // After this Post still queues tasks but sends no message to a window that is going.
    FDialog = nullptr;
}

void TPortDialog::Post(std::function<void()> task)
{
    const std::lock_guard<std::mutex> lock(FTasksLock);
    FTasks.push_back(std::move(task));
    // One message per task; RunPostedTasks drains the whole queue, so a later message may find it
    // empty and return at once.
    if (FDialog != nullptr)
        PostMessageW(FDialog, PostedTasksMessage, 0, 0);
}

// Taken out of the queue one by one: a task may show a message whose loop
// runs the next message of this kind meanwhile.
void TPortDialog::RunPostedTasks()
{
    for (;;) {
        std::function<void()> task;
        {
            // The lock covers only taking the task out; it is released before task() runs, so a
            // task can Post again without locking the non-recursive mutex twice.
            const std::lock_guard<std::mutex> lock(FTasksLock);
            if (FTasks.empty())
                return;
            task = std::move(FTasks.front());
            FTasks.pop_front();
        }
        task();
    }
}

// A disabled Suchen cannot keep the focus: the list takes it, so that the
// keys still reach the dialog.
void TPortDialog::ControllersChanged()
{
    HWND probe = GetDlgItem(FDialog, ProbeButtonId);
    // The focus moves before the button is disabled; TRUE in lParam makes WM_NEXTDLGCTL take
    // wParam as the control's handle.
    if (FSelection->Probing() && GetFocus() == probe)
        SendMessageW(FDialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(List()), TRUE);
    EnableWindow(probe, !FSelection->Probing());
    // Probing may bring new controller texts, so the widths are measured again and the list is
    // repainted.
    FitColumns();
    InvalidateRect(List(), nullptr, TRUE);
    ShowInfo();
}

void TPortDialog::ShowInfo() const
{
    // The lines for the chosen row, which may be -1; a line the selection does not give is
    // cleared, and only the first InfoLineCount lines are shown.
    const std::vector<std::string> lines = FSelection->InfoLines(ChosenRow());
    for (std::size_t line = 0; line < InfoLineCount; ++line)
        SetDlgItemTextW(FDialog, FirstInfoLineId + static_cast<int>(line),
                        line < lines.size() ? Utf16(lines[line]).c_str() : L"");
}

void TPortDialog::FitColumns()
{
    // Each cell gets 6 pixels at 96 DPI on both sides of its text.
    const int margin = Scaled(FDialog, 6);
    FColumnWidths.fill(0);
    for (const TPortRow& row : FSelection->Rows()) {
        const std::array<std::wstring, ColumnCount> cells = Cells(row);
        for (std::size_t column = 0; column < ColumnCount; ++column)
            FColumnWidths[column] = std::max<int>(FColumnWidths[column], MeasureText(FDialog, cells[column], 10000).cx);
    }
    // The open list's width is the scroll bar plus all columns: texts of 40, 120 and 80 pixels
    // with 6-pixel margins and a 17-pixel scroll bar give 17 + 52 + 132 + 92 = 293.
    int width = GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(FDialog));
    for (int& columnWidth : FColumnWidths) {
        columnWidth += 2 * margin;
        width += columnWidth;
    }
    SendMessageW(List(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

void TPortDialog::OKClicked()
{
    // A row the selection refuses keeps the dialog open, with the focus back on the list.
    if (!FSelection->Choose(ChosenRow())) {
        SetFocus(List());
        return;
    }
    // The number comes from the selection after Choose, not from the row index.
    FPortNumber = FSelection->PortNumber();
    FAccepted = true;
    EndDialog(FDialog, IDOK);
}

void TPortDialog::ShowPortError(const std::string& text)
{
    // A modal message runs its own message loop, so posted tasks can run while it is shown.
    ShowMessageDialog("RS232-MODE", text, mtError, mbOK);
}

void TPortDialog::MeasureItem(MEASUREITEMSTRUCT& item) const
{
    // Row height from a sample with an accented capital and a descender, plus 4 pixels at 96 DPI.
    item.itemHeight = static_cast<UINT>(MeasureText(FDialog, L"Ág", 1000).cy + Scaled(FDialog, 4));
}

// The closed list shows the port's name, the open one every column.
void TPortDialog::DrawItem(const DRAWITEMSTRUCT& item) const
{
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // The background is filled for every item, including those with no row to draw.
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // itemID is a UINT, so the -1 sent for an empty list fails this check too.
    if (FSelection && item.itemID < FSelection->Rows().size()) {
        const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(FDialog, WM_GETFONT, 0, 0));
        const HGDIOBJ oldFont = SelectObject(item.hDC, font);
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const int margin = Scaled(FDialog, 6);
        // ODS_COMBOBOXEDIT marks drawing in the closed box's selection field.
        const bool closed = (item.itemState & ODS_COMBOBOXEDIT) != 0;
        const std::array<std::wstring, ColumnCount> cells = Cells(FSelection->Rows()[item.itemID]);
        RECT cell = item.rcItem;
        for (std::size_t column = 0; column < (closed ? 1 : ColumnCount); ++column) {
            // Closed, the one name cell takes the whole width; open, each column takes its
            // measured width from left to right.
            cell.right = closed ? item.rcItem.right : cell.left + FColumnWidths[column];
            RECT text {cell.left + margin, cell.top, cell.right - margin, cell.bottom};
            DrawTextW(item.hDC, cells[column].c_str(), -1, &text,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            cell.left = cell.right;
        }
        // The DC gets back the font it had when the item was handed over.
        SelectObject(item.hDC, oldFont);
    }
    if ((item.itemState & ODS_FOCUS) != 0)
        DrawFocusRect(item.hDC, &item.rcItem);
}

INT_PTR Command(HWND dialog, TPortDialog& state, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        state.OKClicked();
        break;
    case IDCANCEL:
        // Cancel ends with IDCANCEL; FAccepted stays false.
        EndDialog(dialog, IDCANCEL);
        break;
    case ProbeButtonId:
        state.ProbeClicked();
        break;
    case PortListId:
        // Only a selection change updates the info lines; other list notifications are left to the
        // default.
        if (HIWORD(wParam) == CBN_SELCHANGE)
            state.ShowInfo();
        break;
    default:
        // FALSE tells the dialog manager the command was not handled.
        return FALSE;
    }
    return TRUE;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<TPortDialog*>(lParam)->Build(dialog);
        return FALSE; // the focus is set
    }
    auto* state = reinterpret_cast<TPortDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Messages that come before WM_INITDIALOG, such as WM_SETFONT, find no state yet.
    if (state == nullptr)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        return Command(dialog, *state, wParam);
    case WM_MEASUREITEM:
        state->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        state->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case PostedTasksMessage:
        state->RunPostedTasks();
        return TRUE;
    case WM_DESTROY:
        // FDialog is cleared while the handle is still valid, so a late probe answer only queues.
        state->Closed();
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

bool ShowPortSelectionDialog(HWND owner, int32_t& portNumber)
{
    // The state lives until this function returns; FSelection, declared last, is destroyed first
    // and waits for probes before the queue and mutex go.
    TPortDialog state(portNumber);
    RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state));
    // Only OKClicked sets Accepted, and only after Choose succeeded.
    if (!state.Accepted())
        return false;
    portNumber = state.PortNumber();
    return true;
}
