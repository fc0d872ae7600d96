#pragma once

#include "StatusReport.h"
#include "ZELLink.h"

#include <ostream>
#include <string>
#include <vector>

// The live view of status --watch on a terminal.
class TWatchView {
public:
    explicit TWatchView(std::ostream& out);
    void Show(const TIdentityBlock& identity, const TStatusReportRows& rows, const std::vector<TStatusKind>& kinds,
              const std::string& timestamp);

private:
    std::ostream& FOut;
    bool FInPlace;
};
