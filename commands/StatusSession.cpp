/*
 * Opens one status window per call and keeps the layout it closes with, so the next call starts
 * from it.
 */
#include "commands/StatusSession.h"

#include "support/Cp437.h"

void TStatusSession::ShowStatusBlocks(TStatusWindowUI& ui, const TZELFile& document, const TIdentityBlock& identity,
                                      const TStatusFetch& fetch)
{
    TStatusBlock first {};
    if (!fetch(first))
        return;
    // The rows of inputs, outputs, timers and constants come from the program.
    if (document.IsEmpty())
        throw EZELFileEmpty();
    const TStatusWindowStart start {document, FLayout, first, Cp437ToUtf8(IdentityTypeText(identity)),
                                    Cp437ToUtf8(IdentitySecondText(identity))};
    // start holds FLayout by reference, and FLayout is overwritten only after the window has
    // returned.
    FLayout = ui.ShowStatusWindow(start, fetch);
}
