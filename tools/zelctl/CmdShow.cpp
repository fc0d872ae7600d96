/*
 * Implements the "show" command: it loads one program file, summarises it, and either adds the
 * summary to the JSON result or prints it as labelled lines. A load failure returns its status
 * before any output.
 */
#include "support/Cp437.h"
#include "tools/zelctl/Arguments.h"
#include "tools/zelctl/CommandJson.h"
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/ProgramFile.h"
#include "tools/zelctl/ProgramSummary.h"

#include <iostream>

namespace {

std::string CharWithCode(uint8_t byte)
{
    // The byte as a UTF-8 character, followed by its hex code in parentheses, so both the glyph
    // and the raw value are visible.
    return ByteAsUtf8(byte) + " (" + HexByte(byte) + ")";
}

void PrintText(const TProgramSummary& s)
{
    // Title, type and modem lines go through ControlsAsGlyphs, while the numbers are printed as
    // they are. Both checksums are shown side by side, so a mismatch can be seen at once.
    std::cout << "Titel:           " << ControlsAsGlyphs(s.Title) << '\n'
              << "Typ:             " << ControlsAsGlyphs(s.TypeText) << '\n'
              << "Programmdatum:   " << s.Date << '\n'
              << "Programmnummer:  " << s.ProgramNumber << '\n'
              << "Eingänge:        " << s.InputCount << '\n'
              << "Ausgänge:        " << s.OutputCount << '\n'
              << "Dateigröße:      " << s.FileSize << " Bytes\n"
              << "Prüfsumme:       gespeichert " << HexByte(s.StoredChecksum) << ", berechnet "
              << HexByte(s.ComputedChecksum) << '\n';
    // One line is printed per modem line, numbered from 0.
    for (std::size_t i = 0; i < s.ModemLines.size(); ++i)
        std::cout << "Modemzeile " << i << ":    " << ControlsAsGlyphs(s.ModemLines[i]) << '\n';
    std::cout << "Portzeichen:     " << CharWithCode(s.PortChar) << '\n'
              << "Moduszeichen:    " << CharWithCode(s.ModeChar) << '\n';
}

void AddJson(TCommandJson& json, const TProgramSummary& s)
{
    // Unlike the text output, JSON keeps the raw title and modem texts. The checksums are hex
    // strings, and the port and mode characters are given both as text and as their numeric code.
    json.Add({{"title", s.Title},
              {"type_text", s.TypeText},
              {"program_date", s.Date},
              {"program_number", s.ProgramNumber},
              {"input_count", s.InputCount},
              {"output_count", s.OutputCount},
              {"file_size", s.FileSize},
              {"stored_checksum", HexByte(s.StoredChecksum)},
              {"computed_checksum", HexByte(s.ComputedChecksum)},
              {"modem_lines", s.ModemLines},
              {"port_char", ByteAsUtf8(s.PortChar)},
              {"port_char_code", s.PortChar},
              {"mode_char", ByteAsUtf8(s.ModeChar)},
              {"mode_char_code", s.ModeChar}});
}

int RunShow(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {{"--json", false}}, 1, 1);
    TZELFile document;
    const int status = LoadProgramFile(document, arguments.Positional(0));
    if (status != ExitOk)
        return status;
    // The summary is built only from a document that loaded without error.
    const TProgramSummary summary = SummarizeProgram(document);
    if (TCommandJson* json = TCommandJson::Active())
        AddJson(*json, summary);
    else
        PrintText(summary);
    return ExitOk;
}

} // namespace

const TCommand ShowCommand = {"show", RunShow, "DATEI [--json]", "Kenndaten einer Programm-Datei anzeigen",
                              "Zeigt Titel, Typ, Programmdatum, Programmnummer, Zahl der Ein- und Ausgänge,\n"
                              "Dateigröße, gespeicherte und berechnete Prüfsumme des Abbilds, die drei\n"
                              "Modemzeilen sowie Port- und Moduszeichen einer Programm-Datei.\n"
                              "\n"
                              JSON_HELP
                              "\n"
                              "Exit-Status: 0 angezeigt, 65 ungültige Datei, 66 Datei kann nicht geöffnet\n"
                              "werden, 74 Lesefehler."};
