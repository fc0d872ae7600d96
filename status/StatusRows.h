#pragma once

#include "StatusDecode.h"
#include "ZELFile.h"

#include <string>
#include <vector>

// The rows of a status column, as the status window and zelctl show them.
struct TStatusRow {
    std::string Name;
    bool On = false;
    bool HasValue = false;
    std::string Value;
    int ImageIndex = StatusNoImage;
};

// The rows of a kind as they are created: names, "WW.00:00" for rows with a
// value, the constant icon for constants (other icons come with the first
// update). Input and output counts come from the document.
std::vector<TStatusRow> StatusRowNames(TStatusKind kind, const TZELFile& document);
// Sets state, icon and value text of every row from the status block; names
// stay. Constant rows keep their icon.
void UpdateStatusRows(std::vector<TStatusRow>& rows, TStatusKind kind, const TStatusBlock& block,
                      const TZELFile& document);
