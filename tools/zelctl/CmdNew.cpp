/*
 * Implements the "new" command. It takes the file name and options, refuses a taken name unless
 * --force is given, reads the settings for their texts and takes the port number from --port or
 * from the settings. It then builds the default program dated by the PC clock and saves it. A
 * settings error raised while building is reported before anything is written, and the save's
 * status becomes the command's exit status.
 */
#include "document/DefaultProgram.h"
#include "support/FilePath.h"
#include "support/Paths.h"
#include "tools/zelctl/Arguments.h"
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/CommandSettings.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/ProgramFile.h"

#include <iostream>

namespace {

// As SAVE does: a name without an extension gets ".ZEL".
std::string WithDefaultExtension(const std::string& fileName)
{
    // The dot is searched only in what ExtractFileName returns. A dot at position 0 counts as no
    // extension: "PROG" becomes "PROG.ZEL", "PROG.OLD" stays as it is, and ".ZEL" becomes
    // ".ZEL.ZEL".
    const std::size_t dot = ExtractFileName(fileName).rfind('.');
    return dot == std::string::npos || dot == 0 ? fileName + ".ZEL" : fileName;
}

// Builds the default program as INIT ZEL10PROG does, from the settings file
// in the settings folder (or its defaults) and its serial port number. An
// existing FILE is replaced only with --force; without it a file that
// appears meanwhile stays too.
int RunNew(const std::vector<std::string>& args)
{
    // Exactly one positional argument (minimum 1, maximum 1) is accepted; --port takes a value and
    // --force does not.
    const TArguments arguments(args, {{"--port", true}, {"--force", false}}, 1, 1);
    const std::string fileName = WithDefaultExtension(arguments.Positional(0));
    const bool replace = arguments.Has("--force");
    // The name is checked before the settings are read, so a taken name fails fast. The replace
    // flag is passed on to SaveProgramFile as well, so a file that appears later is also kept
    // without --force.
    if (!replace && NameTaken(fileName))
        return RefuseExistingFile(fileName);
    const TSettingsList settings = CommandSettings(arguments, TSettingsNeed::Texts);
    // --port wins over the settings. PortNumberFromSettings is still called every time, because
    // the argument of value_or is evaluated first.
    const int32_t port = PortOption(arguments).value_or(PortNumberFromSettings(settings));

    TZELFile document;
    try {
        // BuildDefaultProgram may throw EZELFile. That is reported as a settings error, and
        // nothing is saved.
        BuildDefaultProgram(document, settings, port, ReadPcClock());
    } catch (const EZELFile& error) {
        return ReportSettingsError(error);
    }
    const int status = SaveProgramFile(document, fileName, replace);
    // The confirmation is printed only when the save succeeded.
    if (status == ExitOk)
        std::cout << "Standardprogramm gespeichert: " << fileName << '\n';
    return status;
}

} // namespace

const TCommand NewCommand = {"new", RunNew, "DATEI [--port N] [--force]", "Standardprogramm erzeugen und speichern",
                             "Erzeugt ein neues Standardprogramm genau wie INIT ZEL10PROG und speichert es in\n"
                             "DATEI. Die Texte stammen aus der Einstellungsdatei ZEL9PROG.INI im\n"
                             "Einstellungsordner, den zelctl ports nennt (fehlt sie, gelten die\n"
                             "Standardwerte; ist sie fehlerhaft, entsteht nichts), das Programmdatum ist\n"
                             "heute. Das Portzeichen kommt aus Zeile 47 der Einstellungen (1, wenn dort\n"
                             "keine Zahl steht).\n"
                             "\n"
                             "  --port N   Portnummer N statt der aus den Einstellungen\n"
                             "  --force    eine vorhandene DATEI ersetzen (ohne --force bleibt sie)\n"
                             "\n"
                             "Exit-Status: 0 gespeichert, 73 DATEI gibt es schon (ohne --force) oder ist\n"
                             "nicht anlegbar, 74 Schreibfehler, 78 die Einstellungsdatei ist fehlerhaft\n"
                             "oder eine ihrer Zeilen passt nicht in ihr Feld."};
