/*
 * Implements the "plot" command. It checks that -o names a .png or .svg file, then reads a status
 * recording restricted to the chosen kinds and operands and reduced to the picture's column count.
 * It builds a scene titled with the input's file name, row count and gap count, and writes the
 * rendered bytes to the output file. ReadChosen returns either the data or an exit status, so each
 * read failure is reported on stderr in one place. A stop signal is checked while reading and
 * again before rendering; once one has come, no picture is written.
 */
#include "support/AtomicFile.h"
#include "support/FilePath.h"
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ExitCodes.h"
#include "tools/zelctl/KindsOption.h"
#include "tools/zelctl/plot/PlotChoice.h"
#include "tools/zelctl/plot/PlotPng.h"
#include "tools/zelctl/plot/PlotSvg.h"
#include "tools/zelctl/StopSignal.h"

#include <algorithm>
#include <iostream>
#include <variant>

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    // Only the characters of text are lowered, so end must be given in lower case. "BILD.SVG"
    // matches ".svg". The comparison runs from the back of both strings.
    return text.size() >= end.size() &&
           std::equal(end.rbegin(), end.rend(), text.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// --kinds and --operands together: the kinds named and the single operands;
// neither: every kind.
TPlotChoice Choice(const TArguments& arguments)
{
    std::vector<std::string> operands;
    if (const auto text = arguments.Value("--operands")) {
        std::string bad;
        const auto parsed = ParsePlotOperands(*text, bad);
        if (!parsed)
            throw EUsage("--operands: \"" + bad + "\" ist kein Operand (Namen wie I01, M128, C05, KT16 durch Kommas getrennt).");
        operands = *parsed;
    }
    // Kinds are used when --kinds is given or no single operand was named, so --operands alone
    // draws only those operands. Otherwise the kinds list passed on is empty.
    const bool kinds = arguments.Has("--kinds") || operands.empty();
    return TPlotChoice(kinds ? KindsOption(arguments) : std::vector<TStatusKind>(), operands);
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The picture's rows reduced to columns; the reason on stderr and the exit
// status when the recording cannot be read or holds nothing to draw.
std::variant<TPlotData, int> ReadChosen(const std::string& path, const TPlotChoice& choice, int columns)
{
    TRecordingReadLimits limits;
    // Stopped is handed to the reader as a test for a pending stop signal.
    limits.Stopped = [] { return StopSignal() != 0; };
    try {
        TPlotDataReader reader(path, [&choice](const std::string& name) { return choice.Keeps(name); }, limits);
        // Named operands that are absent from the recording throw EUsage. The catch below does not
        // take it, so it leaves this function.
        if (const std::vector<std::string> missing = choice.Missing(reader.Names()); !missing.empty())
            throw EUsage("--operands: nicht in " + path + ": " + Joined(missing));
        // No column is left after filtering, so there is nothing to draw: data error.
        if (reader.Names().empty()) {
            std::cerr << "zelctl: " << path << ": keine Operanden der gewählten Arten (--kinds)\n";
            return ExitDataError;
        }
        TPlotData data = reader.Read(columns);
        for (const std::string& warning : data.Warnings)
            std::cerr << "zelctl: " << warning << '\n';
        // With zero rows and a stop signal, the empty data is returned, and RunPlot then ends with
        // ExitOk before drawing.
        if (data.Rows == 0 && StopSignal() == 0) {
            std::cerr << "zelctl: " << path << ": keine Abfrage mit Werten"
                      << (data.Gaps ? " (nur " + std::to_string(data.Gaps) + " Lücken)" : std::string())
                      << ", kein Bild geschrieben\n";
            return ExitDataError;
        }
        return data;
    } catch (const EStatusRecording& error) {
        std::cerr << "zelctl: " << error.Message() << '\n';
        // A non-zero ErrorCode gives ExitNoInput; any other recording error gives ExitDataError.
        return error.ErrorCode() != 0 ? ExitNoInput : ExitDataError;
    }
}

int RunPlot(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {{"-o", true}, {"--kinds", true}, {"--operands", true}}, 1, 1);
    const auto output = arguments.Value("-o");
    if (!output)
        throw EUsage("Das Bild fehlt: -o DATEI.png oder -o DATEI.svg angeben.");
    // The format is decided by the suffix. Anything that does not end in .svg must end in .png.
    const bool svg = EndsWith(*output, ".svg");
    if (!svg && !EndsWith(*output, ".png"))
        throw EUsage("Das Bild muss auf .png oder .svg enden: " + *output);
    // The PNG check comes before any reading, so a build without PNG support fails at once.
    if (!svg && !PlotPngAvailable())
        throw EUsage("PNG ist in diesem Build nicht verfügbar (ohne Qt gebaut); SVG geht.");
    const std::string& input = arguments.Positional(0);
    // The column count comes from the default picture width; each column then summarises the polls
    // of its time.
    auto read = ReadChosen(input, Choice(arguments), PlotColumnCount(PlotDefaultWidth));
    // An int means ReadChosen has already reported the reason.
    if (const int* status = std::get_if<int>(&read))
        return *status;
    const TPlotData& data = std::get<TPlotData>(read);
    const std::string gaps = data.Gaps == 0 ? "" : ", " + std::to_string(data.Gaps) + " Lücken";
    const TPlotScene scene = BuildPlotScene(
        data, Utf8Path(FilePath(input).filename()) + " (" + std::to_string(data.Rows) + " Abfragen" + gaps + ")");
    if (StopSignal() != 0)
        return ExitOk; // no picture; main gives the signal's exit status
    const std::string bytes = svg ? PlotSvg(scene) : PlotPng(scene);
    // Any result other than Ok gives ExitCannotCreate, with the reason on stderr.
    const TFileWrite written = AtomicWriteFile(*output, bytes.data(), bytes.size());
    if (written.Result != TAtomicWriteResult::Ok) {
        std::cerr << "zelctl: " << *output << ": " << written.Reason << '\n';
        return ExitCannotCreate;
    }
    return ExitOk;
}

} // namespace

const TCommand PlotCommand = {
    "plot", RunPlot, "CSV -o BILD.png|BILD.svg [--kinds LISTE] [--operands NAMEN]",
    "Bild einer Status-Aufzeichnung zeichnen",
    "Zeichnet die Operanden einer Aufzeichnung von status --record über der Zeit,\n"
    "je Operandenart ein Feld untereinander: Ein- und Ausgänge, Merker und Flags als\n"
    "beschriftete Spuren, je Operand eine, farbig, wo er ein ist; Zähler, Timer (in\n"
    "Sekunden) und Konstanten als Linien über einer eigenen Werteachse, mit Legende.\n"
    "Darunter die gemeinsame Zeitachse ab der ersten Abfrage; Lücken (fehlgeschlagene\n"
    "Abfragen) sind rot hinterlegt. Das Bild ist 1600 Pixel breit und höchstens 1600\n"
    "hoch: Bei vielen Operanden werden die Spuren schmaler; --kinds oder --operands\n"
    "wählen weniger aus. Jede Spalte des Bildes fasst die Abfragen ihrer Zeit\n"
    "zusammen (erster, kleinster, größter, letzter Wert), daher bleibt der Speicher\n"
    "bei Aufzeichnungen jeder Länge klein; die CSV wird dazu zweimal gelesen.\n"
    "\n"
    "  -o BILD         das Bild: PNG oder SVG (mit viewBox), nach der Endung\n"
    KINDS_HELP
    "  --operands NAMEN  nur diese Operanden, z. B. I01,C05,T03 (mit --kinds:\n"
    "                  dazu); jeder muss in der Aufzeichnung stehen\n"
    "\n"
    "Gelesen wird nur eine gewöhnliche Datei, mit Zeilen bis 1 MiB und bis 4 GiB.\n"
    "\n"
    "Exit-Status: 0 Erfolg, 64 falscher Aufruf (auch: ein Operand, den es nicht\n"
    "gibt oder der nicht in CSV steht), 65 CSV ist keine Aufzeichnung (Meldung mit\n"
    "Zeile), keine gewöhnliche Datei oder hat keine Abfrage mit Werten der gewählten\n"
    "Operanden, 66 CSV nicht lesbar, 73 BILD nicht schreibbar (mit dem Grund)."};
