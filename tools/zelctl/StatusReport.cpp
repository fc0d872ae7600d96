#include "StatusReport.h"

#include "Cp437.h"
#include "Json.h"

#include <algorithm>

namespace {

// How a kind's cells are set in lines of text.
struct TCellLayout {
    std::size_t PerLine;
    std::size_t Width;
};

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
    const auto first = caption.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : caption.substr(first);
}

std::vector<TStatusRow> DecodedRows(TStatusKind kind, const TStatusBlock& block, const TZELFile& document)
{
    std::vector<TStatusRow> rows = StatusRowNames(kind, document);
    UpdateStatusRows(rows, kind, block, document);
    return rows;
}

// "I01 ein", "C01 aus 00012", "K01 00000": constants have no state bit.
std::string CellText(const TStatusRow& row, TStatusKind kind)
{
    std::string text = row.Name;
    if (kind != skConstant)
        text += row.On ? " ein" : " aus";
    if (row.HasValue)
        text += " " + ControlsAsGlyphs(Cp437ToUtf8(row.Value));
    return text;
}

std::string RowJson(const TStatusRow& row, TStatusKind kind)
{
    std::string json = "{\"name\": " + JsonString(row.Name);
    if (kind != skConstant)
        json += std::string(", \"on\": ") + (row.On ? "true" : "false");
    if (row.HasValue)
        json += ", \"value\": " + JsonString(Cp437ToUtf8(row.Value));
    return json + "}";
}

} // namespace

void PrintStatusRows(std::ostream& out, const TStatusBlock& block, const TZELFile& document)
{
    for (int k = 0; k < StatusKindCount; ++k) {
        const auto kind = static_cast<TStatusKind>(k);
        out << '\n' << Trimmed(StatusKindCaption(kind)) << ":\n";
        const std::vector<TStatusRow> rows = DecodedRows(kind, block, document);
        const TCellLayout layout = CellLayout(kind);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const bool first = i % layout.PerLine == 0;
            const bool last = (i + 1) % layout.PerLine == 0 || i + 1 == rows.size();
            std::string cell = CellText(rows[i], kind);
            if (!last)
                cell.resize(std::max(cell.size() + 1, layout.Width), ' ');
            out << (first ? "  " : "") << cell << (last ? "\n" : "");
        }
    }
}

std::string StatusJsonMember(const TStatusBlock& block, const TZELFile& document)
{
    std::string json = "\"kinds\": [";
    for (int k = 0; k < StatusKindCount; ++k) {
        const auto kind = static_cast<TStatusKind>(k);
        json += std::string(k ? ", " : "") + "{\"kind\": " + JsonString(Trimmed(StatusKindCaption(kind))) +
                ", \"rows\": [";
        const std::vector<TStatusRow> rows = DecodedRows(kind, block, document);
        for (std::size_t i = 0; i < rows.size(); ++i)
            json += (i ? ", " : "") + RowJson(rows[i], kind);
        json += "]}";
    }
    return json + "]";
}
