#pragma once

#include "support/FilePath.h"
#include "tests/tools/RunProgram.h"

#include <filesystem>
#include <set>
#include <string>

// The installer and the zip that the Windows build WINDOWS_BUILD made
// (scripts/windows-build.sh), and what they should hold.

// The window program goes into both only where that build has it.
inline bool WindowProgramBuilt()
{
    return std::filesystem::exists(FilePath(WINDOWS_BUILD "/bin/zel10prog.exe"));
}

// The portable programs and their texts, as the zip holds them.
inline std::set<std::string> PortableFiles()
{
    std::set<std::string> names = {"zelctl.exe", "README.txt", "LIZENZ.txt"};
    if (WindowProgramBuilt())
        names.insert("zel10prog.exe");
    return names;
}

// The names of the files and folders that folder holds.
inline std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FilePath(folder)))
        names.insert(Utf8Path(entry.path().filename()));
    return names;
}

inline TProgramRun ExtractZip(const std::string& folder)
{
    return RunProgram(CMAKE_PROGRAM, {"-E", "tar", "xf", ZIP}, folder);
}
