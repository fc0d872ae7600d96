/*
 * Defines the verify command, whose handler reads the file argument and options, opens a
 * controller connection, loads the program file and passes both to VerifyProgram. It then turns
 * the command's result into the exit status.
 */
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ControllerConnection.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/ProgramFile.h"
#include "tools/zelctl/ProgramNumberOption.h"
#include "tools/zelctl/RegionReport.h"

namespace {

// VERIFY of FILE against the controller's program.
int RunVerify(const std::vector<std::string>& args)
{
    // This takes the shared region report options and adds --number, which takes a value.
    // ControllerOptions then puts --port, --device, --timeout and --quiet in front of them.
    std::vector<TOptionSpec> options = RegionReportOptions;
    options.push_back({"--number", true});
    const TArguments arguments(args, ControllerOptions(options), 1, 1);
    // This stays empty without --number; the help says the request then uses the file's own
    // program number.
    const std::optional<uint16_t> number = ProgramNumberOption(arguments);
    // The connection is built before the file is loaded, so settings and port problems raised by
    // its constructor come before any problem with the file.
    TControllerConnection connection(arguments);
    // Without --json, a differing comparison is printed in this style by ShowVerifyResults.
    connection.UI().VerifyReport = RegionReportStyle(arguments);
    TZELFile document;
    // When the file cannot be loaded, its status (65/66/74 per the help) is returned and
    // VerifyProgram never runs.
    if (const int status = LoadProgramFile(document, arguments.Positional(0)); status != ExitOk)
        return status;
    return connection.ExitStatus(VerifyProgram(connection.Environment(), document, number));
}

} // namespace

const TCommand VerifyCommand = {"verify", RunVerify, "DATEI [--number N] [--detail] [--json] [VERBINDUNG]",
                                "Programm mit der Steuerung vergleichen (VERIFY)",
                                "Vergleicht das Programm der Steuerung wie VERIFY mit DATEI: das Abbild\n"
                                "bereichsweise (ohne Uhrzeit und Prüfsumme) und den Typtext. Bei Unterschieden\n"
                                "eine Zeile je Bereich wie bei diff, sonst \"Dieser Vergleich war positiv!\".\n"
                                "Weicht nur der Typtext ab (ein Programm, das noch nicht mit LOAD gelesen\n"
                                "wurde, hat \"ZEL-?" "?/N?,V9.5\"), sagt das eine Zeile darunter.\n"
                                "\n"
                                "  --number N     Programm-Nummer der Anfrage (Standard: die von DATEI)\n" REGION_REPORT_HELP
                                "\n" CONNECTION_HELP "\n"
                                "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
                                "stderr), 7 Zugriff verweigert, 10 Vergleich negativ, 65/66/74 DATEI ungültig\n"
                                "oder nicht lesbar."};
