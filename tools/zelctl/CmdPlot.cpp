#include "Commands.h"
#include "ExitCodes.h"
#include "FilePath.h"
#include "PlotPng.h"
#include "PlotSvg.h"
#include "KindsOption.h"
#include "StopSignal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           std::equal(end.rbegin(), end.rend(), text.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The SVG text into path; "" on success, else the system's reason.
std::string WriteSvg(const TPlotScene& scene, const std::string& path)
{
    std::ofstream out(FilePath(path), std::ios::binary | std::ios::trunc);
    const std::string svg = PlotSvg(scene);
    if (out)
        out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
    out.close();
    return out ? std::string() : std::strerror(errno);
}

// The recording's operands of the chosen kinds, each kind in the order
// given; warnings on stderr. Only a regular file within the reader's limits
// is read, and a stop signal ends reading.
TStatusRecording ReadChosen(const std::string& path, const std::vector<TStatusKind>& kinds)
{
    TRecordingReadLimits limits;
    limits.Stopped = [] { return StopSignal() != 0; };
    TStatusRecording recording = ReadStatusRecording(
        path,
        [&kinds](const std::string& name) {
            return std::find(kinds.begin(), kinds.end(), *StatusKindOfName(name)) != kinds.end();
        },
        limits);
    for (const std::string& warning : recording.Warnings)
        std::cerr << "zelctl: " << warning << '\n';
    return recording;
}

int RunPlot(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {{"-o", true}, {"--kinds", true}}, 1, 1);
    const auto output = arguments.Value("-o");
    if (!output)
        throw EUsage("Das Bild fehlt: -o DATEI.png oder -o DATEI.svg angeben.");
    const bool svg = EndsWith(*output, ".svg");
    if (!svg && !EndsWith(*output, ".png"))
        throw EUsage("Das Bild muss auf .png oder .svg enden: " + *output);
    if (!svg && !PlotPngAvailable())
        throw EUsage(WritePlotPng({}, *output));
    const std::vector<TStatusKind> kinds = KindsOption(arguments);
    const std::string& input = arguments.Positional(0);
    TStatusRecording recording;
    try {
        recording = ReadChosen(input, kinds);
    } catch (const EStatusRecording& error) {
        std::cerr << "zelctl: " << error.Message() << '\n';
        return error.ErrorCode() != 0 ? ExitNoInput : ExitDataError;
    }
    if (recording.Names.empty()) {
        std::cerr << "zelctl: " << input << ": keine Operanden der gewählten Arten (--kinds)\n";
        return ExitDataError;
    }
    const std::string gaps =
        recording.GapTimesMs.empty() ? "" : ", " + std::to_string(recording.GapTimesMs.size()) + " Lücken";
    const TPlotScene scene =
        BuildPlotScene(recording, Utf8Path(FilePath(input).filename()) + " (" +
                                      std::to_string(recording.TimesMs.size()) + " Abfragen" + gaps + ")");
    if (StopSignal() != 0)
        return ExitOk; // no picture; main gives the signal's exit status
    const std::string failure = svg ? WriteSvg(scene, *output) : WritePlotPng(scene, *output);
    if (!failure.empty()) {
        std::cerr << "zelctl: " << *output << ": " << failure << '\n';
        return ExitCannotCreate;
    }
    return ExitOk;
}

} // namespace

const TCommand PlotCommand = {
    "plot", RunPlot, "CSV -o BILD.png|BILD.svg [--kinds LISTE]", "Bild einer Status-Aufzeichnung zeichnen",
    "Zeichnet die Operanden einer Aufzeichnung von status --record über der Zeit:\n"
    "Ein- und Ausgänge, Merker und Flags als Stufen, je eine Spur, Zähler, Timer und\n"
    "Konstanten als Linien in einem Feld mit Werteachse und Legende; darunter die\n"
    "Zeitachse ab der ersten Abfrage.\n"
    "\n"
    "  -o BILD         das Bild: PNG oder SVG, nach der Endung\n"
    KINDS_HELP
    "\n"
    "Gelesen wird nur eine gewöhnliche Datei, mit Zeilen bis 1 MiB und bis 4 GiB.\n"
    "\n"
    "Exit-Status: 0 Erfolg, 65 CSV ist keine Aufzeichnung (Meldung mit Zeile) oder\n"
    "keine gewöhnliche Datei, 66 CSV nicht lesbar, 73 BILD nicht schreibbar."};
