/*
 * Supplies INFO's content: the fixed blocks of the box, followed by the settings folder as
 * InstallationFolder reports it and a hint of what it holds.
 */
#include "commands/InfoTexts.h"

#include "support/Paths.h"

namespace {

const char* const Dashes = "------------------------------------------------";

std::vector<TInfoBlock> InfoBlocks()
{
    // The blocks are shown in this order, and only the third is marked OnRed.
    return {
        {{"  KESTRAND-Elektronik, Musterweg 7, 99999 Beispielstadt", Dashes}},
        {{"       Programmier-Software ZEL10PROG  [952]", "  für die speicherprogrammierbaren Steuerungen",
          "   ZEL-16/N, ZEL-32/N und ZEL-64/N (Version 9.52)"}},
        {{Dashes, "   Diese Software darf nur mit Steuerungen von", "    KESTRAND-Elektronik eingesetzt werden.",
          "   Weitergabe nur mit schriftlicher Erlaubnis.", Dashes},
         true},
        {{"              Stand: 1. Januar 2006", Dashes, "   Tel: 09999 / 123 456    Fax: 09999 / 123 457"}},
    };
}

} // namespace

TInfoTexts InfoTexts()
{
    return {InfoBlocks(), InstallationFolder(), "Einstellungsordner (ZEL9PROG.INI, ports/)"};
}
