#pragma once

#include <optional>
#include <string>

// The help's lines on the environment that chooses the settings folder of an
// installed copy, the same in every program.
#define INSTALLATION_ENVIRONMENT_HELP \
    "  XDG_CONFIG_HOME  Einstellungsordner einer installierten Kopie ist\n" \
    "                 $XDG_CONFIG_HOME/zel10prog/\n" \
    "  HOME           ohne XDG_CONFIG_HOME ist es ~/.config/zel10prog/\n"

// Where an installation keeps its settings file and its ports/ folder.
// A copy of the program in a folder of its own (writable, or already holding
// "ZEL9PROG.INI") is portable and keeps them beside its executable; a copy
// installed for the system (under /usr or Program Files, or in a folder the
// user cannot write) keeps them in the user's configuration folder, and its
// default data folder is the user's home folder.
struct TInstallationPlace {
    std::string Folder;     // ends with a separator
    std::string DataFolder; // default data folder, ends with a separator
    bool Portable = true;
};

// The place for an executable in executableFolder (ending with a separator).
// configHome and home are the environment's values (nullptr when unset):
// $XDG_CONFIG_HOME and $HOME on POSIX, where a relative XDG_CONFIG_HOME counts
// as unset, as the XDG rules say; %APPDATA% and %USERPROFILE% on Windows,
// where the settings go to %APPDATA%\zel10prog\ and the data folder is the
// user's profile folder.
TInstallationPlace ChooseInstallation(const std::string& executableFolder, const char* configHome,
                                      const char* home);

// ChooseInstallation with this process's environment.
TInstallationPlace UserInstallation(const std::string& executableFolder);

// The user's home folder with a separator: home when absolute, else the
// password database's entry, else "/" (on Windows: the system drive's root).
std::string HomeFolder(const char* home);

// 0 when the user may create files in folder (judged with the identity that
// opening a file uses), else the system's code why not (LastSystemError()).
int FolderWriteError(const std::string& folder);

// Makes folder (and its parents) when missing. A message naming the folder
// and the system's reason when that fails.
std::optional<std::string> CreateSettingsFolder(const std::string& folder);
