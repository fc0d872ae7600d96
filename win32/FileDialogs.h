#pragma once

#include <windows.h>

#include <string>

// The system's file dialogs of SAVE and READ over owner: one filter for .ZEL
// files, ".ZEL" appended to a name typed without extension. Each gives the
// chosen file's full path (UTF-8), or "" when the user cancelled.

// Opens in proposed's folder with its name filled in; asks before replacing.
std::string ChooseSaveFile(HWND owner, const std::string& caption, const std::string& proposed);
// Opens in folder with no name filled in; only an existing file is taken.
std::string ChooseOpenFile(HWND owner, const std::string& caption, const std::string& folder);
