/*
 * Implements the diff command, which compares two program files region by region and reports
 * either as text or into the active JSON result.
 */
#include "tools/zelctl/Arguments.h"
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/ProgramFile.h"
#include "tools/zelctl/RegionReport.h"

#include <iostream>

namespace {

// Compares A with B as VERIFY compares the controller's program (here A) with
// the program being edited (B): region by region, clock stamp and checksum
// left out, type texts compared as well.
int RunDiff(const std::vector<std::string>& args)
{
    const TArguments arguments(args, RegionReportOptions, 2, 2);
    TZELFile first;
    TZELFile second;
    // Both files must load, and any failure gives exit 2 rather than the loader's own status. The
    // second file is not read if the first one fails.
    if (LoadProgramFile(first, arguments.Positional(0)) != ExitOk ||
        LoadProgramFile(second, arguments.Positional(1)) != ExitOk)
        return ExitFilesUnreadable;
    // Only A is turned into an image; B is passed whole, in the role of the program being edited.
    TZELImage image;
    first.GetImage(image);
    const TRegionItems items = CompareProgramItems(image, first.GetTypeText(), second);
    // While JSON output is active, the report goes into the JSON document and the text style
    // options are not consulted.
    const bool differs = TCommandJson::Active() ? AddRegionReport(*TCommandJson::Active(), items)
                                                : PrintRegionReport(std::cout, items, RegionReportStyle(arguments));
    return differs ? ExitFilesDiffer : ExitOk;
}

} // namespace

const TCommand DiffCommand = {"diff", RunDiff, "A B [--detail] [--json]",
                              "zwei Programm-Dateien bereichsweise vergleichen",
                              "Vergleicht die Programm-Dateien A und B wie VERIFY: A steht für das Programm der\n"
                              "Steuerung, B für das bearbeitete Programm. Für jeden der 16 Bereiche des Abbilds\n"
                              "wird eine Zeile \"<Bereich>: identisch\" oder \"<Bereich>: verschieden\" ausgegeben;\n"
                              "Uhrzeit und Prüfsumme zählen nicht, der Typtext gehört zu\n"
                              "\"Type / Version / Nummer\". Die Werte der Elemente: \"Datei\" ist der von B,\n"
                              "\"Steuerung\" der von A.\n"
                              "\n" REGION_REPORT_HELP "\n"
                              "Exit-Status: 0 alles identisch, 1 mindestens ein Bereich verschieden,\n"
                              "2 eine Datei kann nicht gelesen werden."};
