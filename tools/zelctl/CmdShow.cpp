#include "Arguments.h"
#include "Commands.h"
#include "Cp437.h"
#include "ExitCodes.h"
#include "Json.h"
#include "ProgramFile.h"
#include "ProgramSummary.h"

#include <iostream>

namespace {

std::string CharWithCode(uint8_t byte)
{
    return ByteAsUtf8(byte) + " (" + HexByte(byte) + ")";
}

void PrintText(const TProgramSummary& s)
{
    std::cout << "Titel:           " << ControlsAsGlyphs(s.Title) << '\n'
              << "Typ:             " << ControlsAsGlyphs(s.TypeText) << '\n'
              << "Programmdatum:   " << s.Date << '\n'
              << "Programmnummer:  " << s.ProgramNumber << '\n'
              << "Eingänge:        " << s.InputCount << '\n'
              << "Ausgänge:        " << s.OutputCount << '\n'
              << "Dateigröße:      " << s.FileSize << " Bytes\n"
              << "Prüfsumme:       gespeichert " << HexByte(s.StoredChecksum) << ", berechnet "
              << HexByte(s.ComputedChecksum) << '\n';
    for (std::size_t i = 0; i < s.ModemLines.size(); ++i)
        std::cout << "Modemzeile " << i << ":    " << ControlsAsGlyphs(s.ModemLines[i]) << '\n';
    std::cout << "Portzeichen:     " << CharWithCode(s.PortChar) << '\n'
              << "Moduszeichen:    " << CharWithCode(s.ModeChar) << '\n';
}

void PrintJson(const TProgramSummary& s)
{
    std::cout << "{\n"
              << "  \"title\": " << JsonString(s.Title) << ",\n"
              << "  \"typeText\": " << JsonString(s.TypeText) << ",\n"
              << "  \"programDate\": " << JsonString(s.Date) << ",\n"
              << "  \"programNumber\": " << s.ProgramNumber << ",\n"
              << "  \"inputCount\": " << s.InputCount << ",\n"
              << "  \"outputCount\": " << s.OutputCount << ",\n"
              << "  \"fileSize\": " << s.FileSize << ",\n"
              << "  \"storedChecksum\": " << JsonString(HexByte(s.StoredChecksum)) << ",\n"
              << "  \"computedChecksum\": " << JsonString(HexByte(s.ComputedChecksum)) << ",\n"
              << "  \"modemLines\": [" << JsonString(s.ModemLines[0]) << ", " << JsonString(s.ModemLines[1]) << ", "
              << JsonString(s.ModemLines[2]) << "],\n"
              << "  \"portChar\": " << JsonString(ByteAsUtf8(s.PortChar)) << ",\n"
              << "  \"portCharCode\": " << int(s.PortChar) << ",\n"
              << "  \"modeChar\": " << JsonString(ByteAsUtf8(s.ModeChar)) << ",\n"
              << "  \"modeCharCode\": " << int(s.ModeChar) << "\n"
              << "}\n";
}

int RunShow(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {{"--json", false}}, 1, 1);
    TZELFile document;
    const int status = LoadProgramFile(document, arguments.Positional(0));
    if (status != ExitOk)
        return status;
    const TProgramSummary summary = SummarizeProgram(document);
    if (arguments.Has("--json"))
        PrintJson(summary);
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
                              "  --json   Ausgabe als JSON-Objekt\n"
                              "\n"
                              "Exit-Status: 0 angezeigt, 65 ungültige Datei, 66 Datei kann nicht geöffnet\n"
                              "werden, 74 Lesefehler."};
