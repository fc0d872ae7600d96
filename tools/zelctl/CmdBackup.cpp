#include "commands/BackupName.h"
#include "link/PortPaths.h"
#include "link/PortProbe.h"
#include "support/Cp437.h"
#include "support/FilePath.h"
#include "tools/zelctl/Commands.h"
#include "tools/zelctl/ControllerConnection.h"
#include "tools/zelctl/Json.h"
#include "tools/zelctl/PortReport.h"
#include "tools/zelctl/ProgramFile.h"
#include "tools/zelctl/ProgramNumberOption.h"
#include "tools/zelctl/StopSignal.h"

#include <iostream>

namespace {

// Where the backups go must be a folder the user may write into; checked
// before the controller is asked, so that nothing is read in vain.
int CheckBackupFolder(const std::string& folder)
{
    const std::string reason = FolderWriteReason(folder);
    if (reason.empty())
        return ExitOk;
    std::cerr << "zelctl: In den Sicherungsordner kann nicht geschrieben werden.\nzelctl: " << folder << ": " << reason
              << '\n';
    return ExitCannotCreate;
}

// The port a backup reads from: COMn (Number n), or a device that no COMn
// leads to (Number 0).
struct TBackupPort {
    int32_t Number = 0;
    std::string Device;

    explicit TBackupPort(const TComPort& port)
        : Number(port.Device() == ComPortDevice(port.PortNumber()) ? port.PortNumber() : 0), Device(port.Device())
    {
    }
    // How output names it: "COMn", or the device.
    std::string Name() const { return Number != 0 ? ComPortName(Number) : Device; }
};

struct TBackup {
    int Status = ExitOk;
    std::string File; // the file written, "" when none was
    uint16_t ProgramNumber = 0;
    std::string TypeText; // condensed, UTF-8
};

// Reads the controller as LOAD does and saves its program as a new file in
// folder, named after its type, program number, the time and the port.
TBackup BackUp(TControllerConnection& connection, const std::string& folder, uint16_t number)
{
    TZELFile document;
    TBackup backup;
    connection.UI().ShowsSuccess = false;
    connection.UI().OnDocumentLoaded = [&connection, &document, &folder, &backup] {
        const TBackupPort port(connection.Link().Port());
        try {
            backup.File = SaveBackupFile(document, folder, BackupPortName(port.Number, port.Device),
                                         connection.Environment().Clock());
        } catch (const EZELFile& error) {
            return ReportFileError(folder, error);
        }
        backup.ProgramNumber = document.GetProgramNumber();
        backup.TypeText = Cp437ToUtf8(document.GetTypeText());
        return ExitOk;
    };
    backup.Status = connection.ExitStatus(LoadProgram(connection.Environment(), document, number));
    return backup;
}

// The port read and the file written (null when none was).
TJson BackupJson(const TBackup& backup, const TBackupPort& port)
{
    TJson json = {{"port", port.Number != 0 ? TJson(ComPortName(port.Number)) : TJson(nullptr)},
                  {"device", port.Device},
                  {"file", backup.File.empty() ? TJson(nullptr) : TJson(backup.File)}};
    if (!backup.File.empty())
        json.update({{"program_number", backup.ProgramNumber}, {"condensed_type_text", backup.TypeText}});
    return json;
}

// Each line names the port: "COMn  FILE" on stdout, or on stderr, under
// whatever went wrong, that this port has no backup.
void PrintBackup(const TBackup& backup, const TBackupPort& port)
{
    if (!backup.File.empty() && !TCommandJson::Active())
        std::cout << port.Name() << "  " << backup.File << '\n';
    if (backup.File.empty())
        std::cerr << "zelctl: " << port.Name() << ": keine Sicherung angelegt.\n";
}

// Every port that answers the identity request, one after the other; the
// first failure is the exit status, 5 when no controller answered. As JSON,
// "backups" holds each with its own exit status.
int BackUpProbed(const TArguments& arguments, const std::string& folder, uint16_t number)
{
    int status = ExitOk;
    bool found = false;
    TJson backups = TJson::array();
    for (const TPortProbe& probe : ProbePorts({})) {
        if (StopSignal() != 0)
            break;
        if (!probe.Answered())
            continue;
        TControllerConnection connection(arguments);
        connection.UseDevice(probe.Number, probe.Device);
        connection.UI().Json = nullptr;
        const TBackup backup = BackUp(connection, folder, number);
        const TBackupPort port(connection.Link().Port());
        PrintBackup(backup, port);
        backups.push_back(BackupJson(backup, port));
        backups.back()["exit_status"] = backup.Status;
        found = true;
        if (status == ExitOk)
            status = backup.Status;
    }
    if (TCommandJson* json = TCommandJson::Active())
        (*json)["backups"] = std::move(backups);
    if (found || StopSignal() != 0)
        return status;
    std::cerr << "zelctl: Keine Steuerung gefunden.\n";
    return ExitLinkResult(ZELResult::NotReady);
}

int RunBackup(const std::vector<std::string>& args)
{
    const TArguments arguments(
        args, ControllerOptions({{"--dir", true}, {"--number", true}, {"--probe", false}, {"--json", false}}), 0, 0);
    const std::string folder = arguments.Value("--dir").value_or(".");
    const uint16_t number = ProgramNumberOption(arguments).value_or(0);
    if (arguments.Has("--probe") && (arguments.Has("--port") || arguments.Has("--device")))
        throw EUsage("--probe sucht die Steuerungen selbst; --port und --device passen nicht dazu.");
    if (const int status = CheckBackupFolder(folder); status != ExitOk)
        return status;
    if (arguments.Has("--probe"))
        return BackUpProbed(arguments, folder, number);

    TControllerConnection connection(arguments);
    const TBackup backup = BackUp(connection, folder, number);
    const TBackupPort port(connection.Link().Port());
    PrintBackup(backup, port);
    if (TCommandJson* json = TCommandJson::Active())
        json->Add(BackupJson(backup, port));
    return backup.Status;
}

} // namespace

const TCommand BackupCommand = {
    "backup", RunBackup, "[--probe] [--dir DIR] [--number N] [--json] [VERBINDUNG]",
    "Programm der Steuerung als neue Datei sichern",
    "Liest das Programm der Steuerung wie LOAD und sichert es als neue Datei\n"
    "DIR/<Typ>_<Programm-Nummer>_<JJJJ-MM-TT_hhmmss>_<Port>.ZEL (der verdichtete\n"
    "Typtext; Zeichen, die ein Dateiname nicht tragen kann, werden zu \"-\"; der Port\n"
    "ist COMn oder das Gerät). Ist der Name schon vergeben, etwa von einer\n"
    "gleichzeitigen Sicherung, folgt _002, _003, ...; eine vorhandene Datei wird nie\n"
    "ersetzt. Gibt je Sicherung den Port und den Namen der Datei aus.\n"
    "\n"
    "  --dir DIR      Ordner der Sicherung (Standard: der aktuelle Ordner)\n"
    "  --number N     Programm-Nummer der Anfrage (Standard: 0)\n"
    "  --probe        jede Steuerung sichern, die auf die Kennungsanfrage antwortet\n"
    "                 (wie ports --probe)\n"
    JSON_HELP
    "\n" CONNECTION_HELP "\n"
    "Exit-Status: 0 Erfolg, 1..8 der Ergebniscode der Verbindung (Meldung auf\n"
    "stderr; 5 auch: --probe fand keine Steuerung), 7 Zugriff verweigert\n"
    "(Programm-Nummer mit --number angeben), 73 DIR nicht beschreibbar oder die\n"
    "Datei nicht anlegbar, 74 Schreibfehler."};
