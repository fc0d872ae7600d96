/*
 * Implements the dump command, which sends a program file to the controller through the
 * connection's environment and can read it back for comparison.
 */
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ControllerConnection.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/ProgramFile.h"

namespace {

// DUMP of FILE: the PC's clock is stamped into the image sent (the file on
// disk stays as it is); --verify reads it back and compares it as verify does.
int RunDump(const std::vector<std::string>& args)
{
    const TArguments arguments(args, ControllerOptions({{"--verify", false}, {"--json", false}}), 1, 1);
    TControllerConnection connection(arguments);
    TZELFile document;
    // A file error returns its own 65/66/74 status directly, without going through the
    // connection's ExitStatus.
    if (const int status = LoadProgramFile(document, arguments.Positional(0)); status != ExitOk)
        return status;

    const TCommandResult dumped = DumpProgram(connection.Environment(), document);
    // Verification runs only after a successful dump. A failed dump's result becomes the exit
    // status, and --verify then has no effect.
    if (dumped.Outcome != TCommandOutcome::Succeeded || !arguments.Has("--verify"))
        return connection.ExitStatus(dumped);
    // After a successful dump, the exit status is the verification's, so a mismatch ends with the
    // comparison's result.
    return connection.ExitStatus(VerifyWrittenImage(connection.Environment(), document));
}

} // namespace

const TCommand DumpCommand = {"dump", RunDump, "DATEI [--verify] [--json] [VERBINDUNG]",
                              "Programm in die Steuerung schreiben (DUMP)",
                              "Schreibt das Programm aus DATEI wie DUMP in die Steuerung; Datum und Uhrzeit des\n"
                              "PCs werden dabei in das gesendete Abbild gestempelt, die Datei bleibt\n"
                              "unverändert.\n"
                              "\n"
                              "  --verify       danach mit der eben gesendeten Programm-Nummer zurücklesen und\n"
                              "                 genau wie verify vergleichen: Abbild und Typtext, mit\n"
                              "                 demselben Ergebnis\n"
                              JSON_HELP "\n" CONNECTION_HELP "\n"
                              "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
                              "stderr), 7 Zugriff verweigert, 10 Vergleich negativ, 65/66/74 DATEI ungültig\n"
                              "oder nicht lesbar."};
