#include "win32/StatusWindowColumn.h"

#include "status/StatusGeometry.h"
#include "support/Utf16.h"
#include "win32/DialogTemplate.h"

#include <algorithm>
#include <string>

namespace {

constexpr int NameColumnWidth = 60;
constexpr int ValueColumnWidth = 70;
constexpr int ControlGap = 5;
// The height of the drop-down list when it is open.
constexpr int DroppedHeight = 200;

HWND CreateKindList(HWND window, int index, TStatusKind kind)
{
    HWND comboBox = AddControl(window, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                               StatusKindListId + index);
    for (int k = 0; k < StatusKindCount; ++k)
        SendMessageW(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf16(StatusKindCaption(k)).c_str()));
    SendMessageW(comboBox, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
    MoveWindow(comboBox, ColumnLeft(index), ControlGap, StatusColumnWidth, DroppedHeight, FALSE);
    return comboBox;
}

// A report-style list without a header: a name column with the icon and a value column.
HWND CreateRowList(HWND window, int index, HIMAGELIST images)
{
    HWND list = AddControl(window, WC_LISTVIEWW, L"",
                           WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                               LVS_SHAREIMAGELISTS,
                           StatusRowListId + index);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    const int widths[] = {NameColumnWidth, ValueColumnWidth};
    for (int c = 0; c < 2; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = widths[c];
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    return list;
}

} // namespace

// The list comes first in the tab order, so the window opens with the focus
// on a list, where arrow keys scroll and change no kind.
TStatusWindowColumn::TStatusWindowColumn(HWND window, int index, int listBottom, TStatusKind kind, HIMAGELIST images)
    : FListView(CreateRowList(window, index, images)), FComboBox(CreateKindList(window, index, kind)), FKind(kind)
{
    RECT combo{};
    GetWindowRect(FComboBox, &combo);
    MoveWindow(FListView, ColumnLeft(index), ControlGap + (combo.bottom - combo.top) + ControlGap, StatusColumnWidth,
               0, FALSE);
    SetListBottom(listBottom);
}

TStatusWindowColumn::~TStatusWindowColumn()
{
    DestroyWindow(FComboBox);
    DestroyWindow(FListView);
}

void TStatusWindowColumn::SetListBottom(int bottom)
{
    RECT rect{};
    GetWindowRect(FListView, &rect);
    MapWindowPoints(nullptr, GetParent(FListView), reinterpret_cast<POINT*>(&rect), 2);
    MoveWindow(FListView, rect.left, rect.top, rect.right - rect.left, std::max<int>(0, bottom - rect.top - 3), TRUE);
}

void TStatusWindowColumn::FillColumn(const TZELFile& document, int32_t topIndex)
{
    FRows = StatusRowNames(FKind, document);
    SendMessageW(FListView, WM_SETREDRAW, FALSE, 0);
    SendMessageW(FListView, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        std::wstring name = Utf16(FRows[i].Name);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = name.data();
        SendMessageW(FListView, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        ApplyRow(static_cast<int>(i), FRows[i]);
    }
    SendMessageW(FListView, WM_SETREDRAW, TRUE, 0);
    ScrollToRow(std::max(topIndex, 0));
    InvalidateRect(FListView, nullptr, TRUE);
}

void TStatusWindowColumn::UpdateColumn(const TStatusBlock& status, const TZELFile& document)
{
    std::vector<TStatusRow> rows = FRows;
    UpdateStatusRows(rows, FKind, status, document);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ImageIndex != FRows[i].ImageIndex || rows[i].Value != FRows[i].Value)
            ApplyRow(static_cast<int>(i), rows[i]);
    FRows = std::move(rows);
}

void TStatusWindowColumn::KindChanged(const TStatusBlock& status, const TZELFile& document)
{
    const auto index = static_cast<int>(SendMessageW(FComboBox, CB_GETCURSEL, 0, 0));
    if (index < 0 || index >= StatusKindCount)
        return;
    FKind = static_cast<TStatusKind>(index);
    FillColumn(document, -1);
    UpdateColumn(status, document);
}

TStatusColumnSlot TStatusWindowColumn::Slot() const
{
    return {FKind, TopRowIndex()};
}

// A row without an icon yet keeps the icon's space, so that rows are as
// high before their first update as after it.
void TStatusWindowColumn::ApplyRow(int index, const TStatusRow& row) const
{
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    item.iImage = row.ImageIndex == StatusNoImage ? I_IMAGENONE : row.ImageIndex;
    SendMessageW(FListView, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    if (!row.HasValue)
        return;
    std::wstring value = Utf16(row.Value);
    item.iSubItem = 1;
    item.pszText = value.data();
    SendMessageW(FListView, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// The last row brought into view first, then the wanted one: the list shows
// that row first, or its last page when fewer rows follow it than fit.
void TStatusWindowColumn::ScrollToRow(int32_t topIndex) const
{
    const auto count = static_cast<int32_t>(FRows.size());
    if (count == 0)
        return;
    SendMessageW(FListView, LVM_ENSUREVISIBLE, static_cast<WPARAM>(count - 1), FALSE);
    SendMessageW(FListView, LVM_ENSUREVISIBLE, static_cast<WPARAM>(std::clamp(topIndex, 0, count - 1)), FALSE);
}

int32_t TStatusWindowColumn::TopRowIndex() const
{
    if (FRows.empty())
        return -1;
    return static_cast<int32_t>(SendMessageW(FListView, LVM_GETTOPINDEX, 0, 0));
}
