#pragma once

#include "support/Paths.h"
#include "tests/common/TestFiles.h"

#include <filesystem>
#include <string>

// A test installation: a temporary folder stands in for the installation
// folder, and its ports/COMn entries lead wherever a test links them (a
// simulator's pseudo-terminal, as a real adapter would be linked). Until
// then COM1..COM9 lead to a missing device, and the machine's serial devices
// are looked for in its folder dev/ (empty until a test adds some), so that
// the machine's own serial ports never take part.
class TSimInstallation {
public:
    TSimInstallation()
    {
        std::filesystem::create_directory(FFolder.Path("ports"));
        std::filesystem::create_directory(FFolder.Path("dev"));
        SetInstallationFolder(FFolder.Path());
        SetSerialDeviceFolder(FFolder.Path("dev"));
        for (int n = 1; n <= 9; ++n)
            LinkPort(n, FFolder.Path("missing-device"));
    }
    TSimInstallation(const TSimInstallation&) = delete;
    TSimInstallation& operator=(const TSimInstallation&) = delete;
    ~TSimInstallation()
    {
        SetInstallationFolder(std::string());
        SetSerialDeviceFolder(std::string());
    }

    void LinkPort(int n, const std::string& device) const
    {
        const std::filesystem::path entry = FFolder.Path("ports/COM" + std::to_string(n));
        std::filesystem::remove(entry);
        std::filesystem::create_symlink(device, entry);
    }
    // A serial device of the machine, as dev/NAME (e.g. "serial/by-id/usb-X"
    // or "ttyUSB0"), a link to target; returns its path.
    std::string AddSerialDevice(const std::string& name, const std::string& target) const
    {
        const std::filesystem::path path = FFolder.Path("dev/" + name);
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::create_symlink(target, path);
        return path.string();
    }
    std::string Path(const std::string& name) const { return FFolder.Path(name); }

private:
    TTempFolder FFolder;
};
