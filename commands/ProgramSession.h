#pragma once

#include "commands/ControllerCommands.h"
#include "commands/SessionUI.h"
#include "document/Settings.h"
#include "document/ZELFile.h"
#include "link/ComPort.h"
#include "link/ZELLink.h"
#include "support/PcClock.h"

#include <cstdint>
#include <functional>
#include <string>

// One run of the program with its window: the program being edited, its file
// name and modified marker, the data folder, the settings and the serial
// port, and the flows of the file commands, the save guard, start-up and
// shutdown. Whatever it shows or asks goes through the TSessionUI.
class TProgramSession {
public:
    explicit TProgramSession(TSessionUI& ui, std::function<TClockReading()> clock = ReadPcClock);
    TProgramSession(const TProgramSession&) = delete;
    TProgramSession& operator=(const TProgramSession&) = delete;

    // Start-up: reads the settings file (an unsound one is reported with what
    // happens to it, before anything is built from the defaults), takes the
    // data folder and port number from it and builds the default program as
    // INIT ZEL10PROG does. When that fails the document stays empty and the
    // file name "".
    void Start();
    // Shutdown: port number and data folder go into the settings, which are
    // written back as SaveSettingsAtExit decides (a file not in the program's
    // own form only when port or data folder changed); a failed write is
    // reported and leaves the file as it was.
    void Finish();

    // The save guard: true when the calling command may go on (nothing to
    // save, the user chose No, or chose Yes and SAVE wrote the program).
    bool QuerySaveChanges(const std::string& caption);
    // EXIT's save guard: true when the program may end.
    bool QueryExit();
    // SAVE: true only when the document was written; it then belongs to the
    // chosen file. A failure is reported and changes nothing.
    bool SaveProgram();
    // READ: after the save guard, a failed load is reported and leaves
    // document, file name and data folder as they were.
    void ReadProgram();
    // INIT ZEL10PROG: after the save guard, the default program replaces the
    // document; true when it did. A failing builder (a settings line too long
    // for its field) is reported and leaves everything as it was.
    bool InitProgram();
    // LOAD rebuilt the document from the controller: it has no file yet.
    void ProgramLoaded();

    // What the controller commands work with, answering through ui.
    TCommandEnvironment CommandEnvironment(TCommandUI& ui);

    TZELFile& Document() { return FDocument; }
    const TSettingsList& Settings() const { return FSettings; }
    TComPort& Port() { return FPort; }
    TZELLink& Link() { return FLink; }
    const std::string& CurrentFileName() const { return FCurrentFileName; }
    void SetCurrentFileName(const std::string& fileName) { FCurrentFileName = fileName; }
    // Always ends with "/".
    const std::string& DataFolder() const { return FDataFolder; }
    bool Modified() const { return FModified; }
    void SetModified(bool modified) { FModified = modified; }
    // The data folder followed by "FILENAME.ZEL".
    std::string DefaultFileName() const;

private:
    void TakeFile(const std::string& fileName);

    TSessionUI& FUI;
    std::function<TClockReading()> FClock;
    TZELFile FDocument;
    TSettingsList FSettings;
    TSettingsForm FSettingsForm = TSettingsForm::Own;
    // Port and data folder as the run began; a settings file not in the
    // program's own form is replaced only when they changed.
    int32_t FStartPortNumber = 1;
    std::string FStartDataFolder;
    TComPort FPort;
    TZELLink FLink;
    std::string FCurrentFileName;
    std::string FDataFolder;
    bool FModified = false;
};
