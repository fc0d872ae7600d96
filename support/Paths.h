#pragma once

#include "support/Installation.h"

#include <string>

// Folder of the running executable, ending with a separator (from
// /proc/self/exe; on Windows from GetModuleFileNameW).
std::string ExecutableFolder();

// The folder part of a path including its trailing "/", or "" when it has none.
std::string ExtractFilePath(const std::string& path);

// The name part of a path, without its folder.
std::string ExtractFileName(const std::string& path);

// This process's installation: the portable one in the folder a test or tool
// set, otherwise ChooseInstallation for the executable's folder and the
// environment.
TInstallationPlace CurrentInstallation();
// Its folder, ending with "/": where the settings file and the ports/ folder lie.
std::string InstallationFolder();
void SetInstallationFolder(const std::string& folder);

// Folder in which the machine's serial devices are looked for, ending with
// "/": /dev/ unless a test set another ("" restores it).
std::string SerialDeviceFolder();
void SetSerialDeviceFolder(const std::string& folder);
