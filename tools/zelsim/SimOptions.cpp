/*
 * Turns zelsim's command line into a TSimOptions and holds its German usage and help text.
 * ParseSimOptions walks the arguments once: flags set a field directly, while options that take a
 * value look up a parser in the ValueOptions table, consume the next argument and reject values
 * out of range through ParseNumber. The first unknown option, missing value or bad value stops the
 * walk with a message in error, leaving the fields set so far as they are. After the walk, --fault
 * delay without a --delay gets its default of 200 ms.
 */
#include "tools/zelsim/SimOptions.h"

#include "link/NetworkName.h"
#include "support/Installation.h"

#include <functional>
#include <map>

// Kept identical to the first line of SimHelp, which repeats it word for word.
const char* const SimUsage = "Aufruf: zelsim [OPTIONEN]\n";

// The limits named here (port 1 to 9, number 0..65535, state 0..255, delay 0..60000) are the ones
// the parsers in ValueOptions check, so a change to one belongs in both; the default of 200 for
// delay is set at the end of ParseSimOptions.
const char* const SimHelp =
    "Aufruf: zelsim [OPTIONEN]\n"
    "\n"
    "Simuliert eine ZEL-Steuerung an einem Pseudo-Terminal. Die erste Zeile der\n"
    "Ausgabe ist dessen Gerätepfad; zelsim bedient es, bis Strg+C, SIGTERM oder\n"
    "SIGHUP es beendet. Ohne --image hält die Steuerung das Standardprogramm.\n"
    "\n"
    "Optionen:\n"
    "  --port N       als COMN erreichbar sein (N von 1 bis 9): zelsim legt\n"
    "                 ports/COMN im Einstellungsordner (zelctl ports zeigt ihn)\n"
    "                 als Link auf sein Gerät an; bedient dort schon ein\n"
    "                 anderer zelsim, bricht der Start ab, ebenso wenn der Link\n"
    "                 zu etwas anderem als einem zelsim führt\n"
    "  --link PFAD    zusätzlich einen symbolischen Link PFAD auf das Gerät anlegen\n"
    "  --force        einen Link von --port oder --link übernehmen, der zu etwas\n"
    "                 anderem führt; am Ende wird er wiederhergestellt\n"
    "  --listen [HOST:]PORT\n"
    "                 zusätzlich als TCP-Server (roh, wie ser2net) an HOST:PORT\n"
    "                 erreichbar sein, HOST Standard 127.0.0.1; gibt die Adresse\n"
    "                 socket://HOST:PORT als zweite Zeile aus. Ein zweiter Client\n"
    "                 erhält \"Port already in use\" und wird getrennt, ebenso ein\n"
    "                 Client, der 64 KB Antworten 5 s lang nicht liest\n"
    "  --image DATEI  Programm aus DATEI: eine Programm-Datei (*.ZEL) oder ein\n"
    "                 Abbild von genau 8192 Bytes\n"
    "  --number N     Programm-Nummer N (0..65535, auch 0x...) ins Abbild schreiben\n"
    "  --state BYTE   Zustandsbyte des Kennungsblocks (0..255, Standard 0)\n"
    "  --type TEXT    Typtext des Kennungsblocks (Standard ZEL-32/N3,V9.5)\n"
    "  --second TEXT  zweiter Text des Kennungsblocks (Standard ZELSIM); beide\n"
    "                 Texte werden auf 16 Zeichen gekürzt oder aufgefüllt\n"
    "  --no-pace      sofort antworten statt im Takt der Leitung (115200 Baud)\n"
    "  --fault ART    einen Fehler einbauen, ART wie unten\n"
    "  --delay MS     Verspätung bei --fault delay (0..60000, Standard 200),\n"
    "                 Pause bei --fault stall\n"
    "  --log          jede bediente Anfrage sofort als eine Zeile ausgeben\n"
    "  --version      Version anzeigen\n"
    "  --help         diese Hilfe anzeigen\n"
    "\n"
    "Fehlerarten (ART):\n"
    "  none            kein Fehler (Standard)\n"
    "  silence         keine Antwort auf irgendeine Anfrage\n"
    "  handshake       0x3F statt ACK auf die Schreib- und statt STX auf die\n"
    "                  Leseanfrage\n"
    "  final-ack       NAK statt ACK nach einem empfangenen Abbild\n"
    "  short-identity  nur 32 der 33 Bytes des Kennungsblocks\n"
    "  short-status    nur 191 der 192 Bytes des Statusblocks\n"
    "  short-image     nur 8191 der 8192 Bytes des Abbilds\n"
    "  refuse          NAK auf jede Leseanfrage, gleich mit welcher Programm-Nummer\n"
    "  delay           die erste Antwort jeder Anfrage kommt --delay MS zu spät\n"
    "  hangup          schließt das Pseudo-Terminal mitten in einer Antwort (nach\n"
    "                  einem Abbild statt des ACK) und beginnt auf einem neuen,\n"
    "                  dessen Pfad es als neue Zeile ausgibt\n"
    "  stall           der erste Block (Kennung, Status oder Abbild) stockt nach\n"
    "                  der Hälfte für --delay MS (Standard 2000) und kommt dann\n"
    "                  verspätet zu Ende\n"
    "  stray           nach jedem dritten Statusblock sofort ein Byte 0x00 mehr\n"
    "\n"
    "Exit-Status:\n"
    "  0              nach einem Signal beendet\n"
    "  1              Start gescheitert (etwa weil der Port schon bedient wird)\n"
    "  2              falscher Aufruf oder unbrauchbare --image-DATEI\n"
    "\n"
    "Dateien:\n"
    "  ports/COMN     mit --port: der Link auf das Gerät im Einstellungsordner von\n"
    "                 ZEL10PROG (neben zelsim, wenn dessen Ordner beschreibbar ist,\n"
    "                 sonst $XDG_CONFIG_HOME/zel10prog/); zelsim entfernt ihn am\n"
    "                 Ende\n"
    "  ports/COMN.zelsim\n"
    "                 daneben: welcher zelsim den Link angelegt hat, damit ein\n"
    "                 zweiter ablehnt und ein zurückgebliebener übernommen wird\n"
    "\n"
    "Umgebung:\n"
    INSTALLATION_ENVIRONMENT_HELP
    "\n"
    "Beispiele:\n"
    "  zelsim --port 1\n"
    "                 eine Steuerung an COM1 für ZEL10PROG und zelctl\n"
    "  zelsim --port 2 --image Anlage.ZEL --number 1234\n"
    "                 mit diesem Programm, lesbar nur mit der Programm-Nummer 1234\n"
    "  zelsim --listen 4001 --no-pace\n"
    "                 auch unter socket://127.0.0.1:4001, ohne Takt der Leitung\n"
    "  zelsim --port 1 --fault refuse\n"
    "                 eine Steuerung, die jede Leseanfrage ablehnt\n";

namespace {

// Base 0 lets stoll take decimal, 0x hexadecimal and also a leading 0 as octal, so "010" reads as
// 8. The whole text must be used: "12abc" stops with used at 2 and fails. Leading blanks are
// skipped by stoll and count as used, so " 5" passes. No digits at all or a number beyond int64
// make stoll throw, which ends here as false. value is written even when the range check fails, so
// it means something only on true.
bool ParseNumber(const std::string& text, int64_t low, int64_t high, int64_t& value)
{
    try {
        std::size_t used = 0;
        value = std::stoll(text, &used, 0);
        return used == text.size() && value >= low && value <= high;
    } catch (const std::exception&) {
        return false;
    }
}

using TValueOption = std::function<bool(const std::string&, TSimOptions&)>;

// One parser per option that takes a value; each returns false to reject the value, and assigns
// its field only after the value passed, through the form (assignment, true).
const std::map<std::string, TValueOption>& ValueOptions()
{
    static const std::map<std::string, TValueOption> options = {
        {"--port", [](const std::string& v, TSimOptions& o) {
             int64_t n = 0;
             // Example: "0x3" passes as 3, while "10" fails the range 1..9 and leaves Port as it
             // was.
             return ParseNumber(v, 1, 9, n) && (o.Port = static_cast<int32_t>(n), true);
         }},
        {"--link", [](const std::string& v, TSimOptions& o) { return !v.empty() && (o.LinkPath = v, true); }},
        {"--listen", [](const std::string& v, TSimOptions& o) {
             o.Listen = ParseHostPort(v.find(':') == std::string::npos ? "127.0.0.1:" + v : v);
             return o.Listen.has_value();
         }},
        {"--image", [](const std::string& v, TSimOptions& o) { return !v.empty() && (o.ImageFile = v, true); }},
        {"--number", [](const std::string& v, TSimOptions& o) {
             int64_t n = 0;
             return ParseNumber(v, 0, 65535, n) && (o.Number = static_cast<uint16_t>(n), true);
         }},
        {"--state", [](const std::string& v, TSimOptions& o) {
             int64_t n = 0;
             return ParseNumber(v, 0, 255, n) && (o.State = static_cast<uint8_t>(n), true);
         }},
        {"--type", [](const std::string& v, TSimOptions& o) { return o.Type = v, true; }},
        {"--second", [](const std::string& v, TSimOptions& o) { return o.Second = v, true; }},
        {"--fault", [](const std::string& v, TSimOptions& o) { return ParseSimFault(v, o.Fault); }},
        {"--delay", [](const std::string& v, TSimOptions& o) {
             int64_t n = 0;
             return ParseNumber(v, 0, 60000, n) && (o.DelayMs = static_cast<int32_t>(n), true);
         }},
    };
    return options;
}

} // namespace

// A repeated option overrides the earlier one, since each occurrence just assigns its field again.
bool ParseSimOptions(const std::vector<std::string>& arguments, TSimOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--no-pace") {
            options.Pacing = false;
        } else if (name == "--force") {
            options.Force = true;
        } else if (name == "--log") {
            options.Log = true;
        } else if (name == "--help" || name == "-h") {
            // -h is the only short form this parser accepts.
            options.Help = true;
        } else if (name == "--version") {
            options.Version = true;
        } else if (const auto option = ValueOptions().find(name); option != ValueOptions().end()) {
            // An option as the last argument has no value: "--port" alone fails here instead of
            // reading past the end.
            if (i + 1 >= arguments.size()) {
                error = name + " braucht einen Wert.";
                return false;
            }
            // The next argument is consumed even when it starts with "--", so "--link --force"
            // asks for a link named --force and does not set Force.
            if (!option->second(arguments[++i], options)) {
                error = "Ungültiger Wert für " + name + ": " + arguments[i];
                return false;
            }
        } else {
            // Positional arguments are not accepted; any word that is neither a flag nor a value
            // option ends the parse.
            error = "Unbekannte Option: " + name;
            return false;
        }
    }
    // Applied after the loop, so the order of --fault and --delay does not matter; an explicit
    // --delay 0 with --fault delay also becomes 200.
    if (options.Fault == TSimFault::Delay && options.DelayMs == 0)
        options.DelayMs = 200;
    return true;
}
