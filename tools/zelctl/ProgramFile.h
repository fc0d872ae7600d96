#pragma once

#include "document/ZELFile.h"

#include <string>

// Loading and saving a program file for a command: a failure is printed to
// stderr as its message and a second line with the path and the system's
// reason, and returned as an exit status (66 cannot be
// opened, 65 not a valid program file, 73 cannot be created, 74 read or write
// error); ExitOk on success.
int LoadProgramFile(TZELFile& document, const std::string& fileName);
// Without replace, an existing file stays and gives 73.
int SaveProgramFile(const TZELFile& document, const std::string& fileName, bool replace = true);
// A failure of the file layer while saving or loading fileName, printed and
// turned into an exit status as above.
int ReportFileError(const std::string& fileName, const Exception& error);

// Why the user cannot create files in folder ("" when they can): it is
// missing, no folder, or not writable, with the system's text.
std::string FolderWriteReason(const std::string& folder);
// The folder of a file a command is to create, checked before the controller
// is asked: on failure the message and "FILE: reason (Ordner FOLDER)" on
// stderr, and 73; ExitOk when files can be created there.
int CheckTargetFolder(const std::string& fileName);

// A command that replaces an existing file only with --force refuses it:
// the message and "FILE: existiert bereits (mit --force überschreiben)" on
// stderr; returns 73.
int RefuseExistingFile(const std::string& fileName);

// The settings file cannot build the default program (a line too long for
// its field): the message, whose second line names the settings file and the
// line, on stderr; returns ExitConfig.
int ReportSettingsError(const EZELFile& error);
