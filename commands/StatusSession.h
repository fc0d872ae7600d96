#pragma once

#include "commands/ControllerCommands.h"
#include "document/ZELFile.h"
#include "link/ZELLink.h"
#include "status/StatusFormLayout.h"

#include <optional>
#include <string>

// What one status window starts from.
struct TStatusWindowStart {
    const TZELFile& Document;
    // The layout the previous window of the run closed with; none for the
    // first window, which takes the default layout, centred.
    const std::optional<TStatusFormLayout>& Layout;
    TStatusBlock FirstBlock;
    // The identity block's two texts for the status bar (UTF-8).
    std::string TypeText;
    std::string SecondText;
};

// The status window of a front end: shows and asks nothing else.
class TStatusWindowUI {
public:
    virtual ~TStatusWindowUI() = default;

    // Shows the window modally from start until the user closes it or
    // refresh returns false. While it is open and idle, it calls refresh for
    // the next block and shows it in every column; after a false it closes
    // without touching the columns (the block may be partly written).
    // Returns the layout the window closed with.
    virtual TStatusFormLayout ShowStatusWindow(const TStatusWindowStart& start, const TStatusFetch& refresh) = 0;
};

// STATUS's windows over one run of the program: each opens only with a first
// block in hand and on a document that holds a program, and the layout one
// closes with is where the next one starts.
class TStatusSession {
public:
    // Fetches the first block; without it no window opens (the caller
    // reports the failed fetch). Raises EZELFileEmpty for a document without
    // a program before a window opens. The window polls through fetch.
    void ShowStatusBlocks(TStatusWindowUI& ui, const TZELFile& document, const TIdentityBlock& identity,
                          const TStatusFetch& fetch);

    // The layout the latest window closed with; none before the first.
    const std::optional<TStatusFormLayout>& Layout() const { return FLayout; }

private:
    std::optional<TStatusFormLayout> FLayout;
};
