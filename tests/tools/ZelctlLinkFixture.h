/*
 * Sets up each zelctl test in a temporary folder with its own copy of zelctl, nine ports/ entries
 * COM1 to COM9 that all point at a device path that does not exist, default settings, and a saved
 * default program. The simulator is loaded with that program's image, number and type text. Tests
 * repoint single ports with LinkPort. They run zelctl against the simulator through Run, or
 * through RunPlain, where zelctl finds its port itself.
 */
#pragma once

#include "document/DefaultProgram.h"
#include "tests/common/DocumentFields.h"
#include "tests/common/FixedClock.h"
#include "tests/common/TestFiles.h"
#include "tests/tools/RunProgram.h"
#include "tools/zelsim/ZELSimulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

inline bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Searches again one past each match, so overlapping matches count: "aaa" holds "aa" twice. An
// empty part counts text.size() + 1 times.
inline int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// zelctl installed in a temporary folder with its own ports/ entries and
// settings file, and a simulated controller that holds the program of
// Program.ZEL in that folder.
class ZelctlLink : public testing::Test {
protected:
    ZelctlLink()
    {
        std::filesystem::copy_file(ZELCTL_PATH, Folder.Path("zelctl"));
        std::filesystem::create_directory(Folder.Path("ports"));
        for (int n = 1; n <= 9; ++n)
            LinkPort(n, Folder.Path("missing-device"));
        ApplyDefaultSettings(Settings);
        BuildDefaultProgram(Document, Settings, 1, Sunday5March2006);
        Document.SaveToFile(ProgramFile());
        Sim.SetPacing(false);
        Sim.SetImage(ImageOf(Document));
        Sim.SetProgramNumber(Document.GetProgramNumber());
        Sim.SetTypeText(Document.GetTypeText());
    }

    void LinkPort(int n, const std::string& device) const
    {
        const std::string entry = Folder.Path("ports/COM" + std::to_string(n));
        // The old entry is removed first because create_symlink fails when the entry exists, as
        // every one does after the constructor.
        std::filesystem::remove(entry);
        std::filesystem::create_symlink(device, entry);
    }
    std::string ProgramFile() const { return Folder.Path("Program.ZEL"); }
    // zelctl with the simulator as --device.
    TProgramRun Run(std::vector<std::string> args) const
    {
        // The simulator's options go after the caller's arguments, so they come last on the
        // command line.
        args.insert(args.end(), {"--device", Sim.SlavePath(), "--timeout", "1000"});
        return RunPlain(args);
    }
    TProgramRun RunPlain(const std::vector<std::string>& args) const
    {
        return RunProgram(Folder.Path("zelctl"), args, Folder.Path());
    }

    TTempFolder Folder;
    TSettingsList Settings;
    TZELFile Document;
    TZELSimulator Sim;
};
