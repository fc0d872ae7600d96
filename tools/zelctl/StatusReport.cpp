/*
 * Turns a status block into the operand rows of each chosen kind and shows them as text or JSON.
 * The rows array is built once from the document's names and then updated in place for each block.
 * The text output sets each kind's cells in a grid whose layout depends on the kind. The JSON
 * array is built once with names and then refreshed by UpdateStatusKindsJson, which requires the
 * same rows and kinds in the same order.
 */
#include "tools/zelctl/StatusReport.h"

#include "support/Cp437.h"

#include <algorithm>

namespace {

// How a kind's cells are set in lines of text.
struct TCellLayout {
    std::size_t PerLine;
    std::size_t Width;
};

// Counters and timers take 4 cells of 18 characters to a line, constants 6 of 13, and every other
// kind 8 of 10.
TCellLayout CellLayout(TStatusKind kind)
{
    switch (kind) {
    case skCounter:
    case skTimer:
        return {4, 18};
    case skConstant:
        return {6, 13};
    default:
        return {8, 10};
    }
}

std::string Trimmed(const std::string& caption)
{
    // An all-blank caption gives an empty string, because find_first_not_of then returns npos.
    const auto first = caption.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : caption.substr(first);
}

std::size_t RowCount(const TStatusReportRows& rows)
{
    std::size_t count = 0;
    for (const std::vector<TStatusRow>& kindRows : rows)
        count += kindRows.size();
    return count;
}

// "I01 ein", "C01 aus 00012", "K01 00000": constants have no state bit.
void AppendCell(std::string& text, const TStatusRow& row, TStatusKind kind)
{
    text += row.Name;
    if (kind != skConstant)
        text += row.On ? " ein" : " aus";
    if (row.HasValue) {
        text += ' ';
        text += ControlsAsGlyphs(Cp437ToUtf8(row.Value));
    }
}

// One kind's cells, PerLine to a line; all but a line's last cell padded to
// Width with at least one blank.
void AppendKindLines(std::string& text, const std::vector<TStatusRow>& rows, TStatusKind kind)
{
    const TCellLayout layout = CellLayout(kind);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With 8 cells to a line, cells 0 and 8 start lines and cells 7 and 15 end them, as does
        // the kind's last cell.
        const bool first = i % layout.PerLine == 0;
        const bool last = (i + 1) % layout.PerLine == 0 || i + 1 == rows.size();
        if (first)
            text += "  ";
        const std::size_t start = text.size();
        AppendCell(text, rows[i], kind);
        const std::size_t width = text.size() - start;
        if (last)
            text += '\n';
        else
            text.append(std::max(width + 1, layout.Width) - width, ' ');
    }
}

// Sets the row's members to its values; a new row gets them in the order
// name, on, value, raw, unit.
void UpdateRowJson(TJson& json, const TStatusRow& row, TStatusKind kind)
{
    // Members are set by name, so a second call overwrites the same members rather than adding new
    // ones; constants never get "on", and "value" appears only while the row has one.
    if (kind != skConstant)
        json["on"] = row.On;
    if (row.HasValue)
        json["value"] = Cp437ToUtf8(row.Value);
    json["raw"] = row.Raw;
    json["unit"] = row.Unit;
}

} // namespace

TStatusReportRows StatusReportRows(const TZELFile& document, const std::vector<TStatusKind>& kinds)
{
    TStatusReportRows rows;
    for (const TStatusKind kind : kinds)
        rows[kind] = StatusRowNames(kind, document);
    return rows;
}

void UpdateStatusReport(TStatusReportRows& rows, const std::vector<TStatusKind>& kinds, const TStatusBlock& block,
                        const TZELFile& document)
{
    for (const TStatusKind kind : kinds)
        UpdateStatusRows(rows[kind], kind, block, document);
}

TStatusReportRows DecodeStatusReport(const TStatusBlock& block, const TZELFile& document,
                                     const std::vector<TStatusKind>& kinds)
{
    // A one-shot decode: names from the document first, then the block's values.
    TStatusReportRows rows = StatusReportRows(document, kinds);
    UpdateStatusReport(rows, kinds, block, document);
    return rows;
}

void PrintStatusRows(std::ostream& out, const TStatusReportRows& rows, const std::vector<TStatusKind>& kinds)
{
    std::string text;
    // Reserves about 32 characters for each row so that the text rarely needs to grow.
    text.reserve(32 * RowCount(rows));
    for (const TStatusKind kind : kinds) {
        // Each kind begins with a blank line and its caption, leading blanks removed; a kind with
        // no rows prints only its caption.
        text += '\n';
        text += Trimmed(StatusKindCaption(kind));
        text += ":\n";
        AppendKindLines(text, rows[kind], kind);
    }
    out << text;
}

TJson StatusKindsJson(const TStatusReportRows& rows, const std::vector<TStatusKind>& kinds)
{
    TJson list = TJson::array();
    for (const TStatusKind kind : kinds) {
        TJson names = TJson::array();
        for (const TStatusRow& row : rows[kind])
            names.push_back({{"name", row.Name}});
        list.push_back({{"kind", Trimmed(StatusKindCaption(kind))}, {"rows", std::move(names)}});
    }
    // Values are filled through the same update that later polls use, so both paths give identical
    // members.
    UpdateStatusKindsJson(list, rows, kinds);
    return list;
}

void UpdateStatusKindsJson(TJson& json, const TStatusReportRows& rows, const std::vector<TStatusKind>& kinds)
{
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        // Index k works only if json was built by StatusKindsJson from these same kinds in this
        // same order; row i likewise needs the same row count.
        TJson& list = json[k]["rows"];
        const std::vector<TStatusRow>& kindRows = rows[kinds[k]];
        for (std::size_t i = 0; i < kindRows.size(); ++i)
            UpdateRowJson(list[i], kindRows[i], kinds[k]);
    }
}
