#pragma once

#include <string>

// What the platform files of Installation.cpp decide.

// Whether path is absolute on this system (nullptr is not).
bool IsAbsolutePath(const char* path);

// Whether folder is one of the system's own program folders, which never
// hold an installation's settings unless someone put them there.
bool SystemFolder(const std::string& folder);

// The user's configuration folder with a separator: configHome when absolute,
// else the system's usual place inside homeFolder.
std::string ConfigurationFolder(const char* configHome, const std::string& homeFolder);
