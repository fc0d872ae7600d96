#pragma once

#include "commands/ControllerCommands.h"
#include "document/Settings.h"
#include "link/ComPort.h"
#include "link/PortFailure.h"
#include "link/ZELLink.h"
#include "tools/zelctl/Arguments.h"
#include "tools/zelctl/CommandSettings.h"
#include "tools/zelctl/ConsoleCommandUI.h"

#include <cstdint>
#include <string>
#include <vector>

// The options every controller command takes, followed by the command's own.
std::vector<TOptionSpec> ControllerOptions(std::vector<TOptionSpec> own);

// Their help, for the help texts of the controller commands.
#define CONNECTION_HELP \
    "VERBINDUNG:\n" \
    "  --port N       die Steuerung an COMn (Standard: Zeile 47 der Einstellungen)\n" \
    "  --device PFAD  die Steuerung an diesem Gerät statt an COMn; auch ein\n" \
    "                 Netzwerkport socket://HOST:PORT oder rfc2217://HOST:PORT\n" \
    "  --timeout MS   so lange darf jede Antwort der Steuerung dauern (Standard:\n" \
    "                 100; das Programmabbild das 15-fache), für langsame Adapter\n" \
    "                 und Netzwerkports\n" \
    "  --quiet        keine Fortschrittsanzeige\n" \
    "Strg+C, SIGTERM und SIGHUP beenden den Befehl nach der laufenden Übertragung,\n" \
    "ohne Datei zu schreiben, mit Exit-Status 128 + Signal (130, 143, 129).\n" \
    "Ist die Einstellungsdatei fehlerhaft (Meldung auf stderr), gelten ihre\n" \
    "Standardwerte, und der Befehl läuft nur mit --port oder --device (sonst\n" \
    "Exit-Status 78). Ebenso, wenn Zeile 47 keine Portnummer (1 oder mehr) hält.\n"

// What every controller command works with: the serial link to COMn from
// --port N (default: line 47 of the settings file in the settings folder) or
// to the device that --device names, the console user interface on it (with
// a progress bar unless --quiet or stdout is no terminal) and the environment
// of the commands' sequences. The settings are loaded once for the command;
// a settings file that could not be read soundly raises EUnsoundSettings
// unless an option stands in for what the command needs from it.
class TControllerConnection {
public:
    explicit TControllerConnection(const TArguments& arguments, TSettingsNeed need = TSettingsNeed::Port);
    TControllerConnection(const TControllerConnection&) = delete;
    TControllerConnection& operator=(const TControllerConnection&) = delete;

    // Reaches the controller on this device instead, as COMn unless number is
    // 0 (a device that no COMn leads to).
    void UseDevice(int32_t number, const std::string& device);

    TZELLink& Link() { return FLink; }
    const TSettingsList& Settings() const { return FSettings; }
    int32_t PortNumber() const { return FPort.PortNumber(); }
    TConsoleCommandUI& UI() { return FUI; }
    TCommandEnvironment& Environment() { return FEnvironment; }
    // The exit status of a finished sequence.
    int ExitStatus(const TCommandResult& result) const { return FUI.ExitStatus(result); }

private:
    TSettingsList FSettings;
    TComPort FPort;
    TZELLink FLink {FPort};
    TConsoleCommandUI FUI;
    TCommandEnvironment FEnvironment;
};
