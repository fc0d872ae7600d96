#pragma once

#include "tests/tools/ZelctlLinkFixture.h"
#include "tests/windows/WineEnvironment.h"
#include "tests/windows/WineSerialLine.h"
#include "tests/windows/WineShell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// zelctl.exe under wine, in a temporary folder of its own, with COM1 leading
// to a simulated controller on a pseudo-terminal. The wine prefix is made
// once for all tests (wine-prefix.sh, a CTest fixture).
class WineZelctl : public ZelctlLink {
protected:
    static void SetUpTestSuite() { UseTestWine(); }

    WineZelctl() { std::filesystem::copy_file(ZELCTL_EXE, Folder.Path("zelctl.exe")); }

    // zelctl.exe with args. Windows writes lines to a pipe with CR LF; they
    // are compared as lines.
    TProgramRun RunWine(const std::vector<std::string>& args) const
    {
        return ::RunWine(Folder.Path("zelctl.exe"), args, Folder.Path());
    }

private:
    TWineSerialLine FSerial {Sim, Folder.Path("missing-device")};
};
