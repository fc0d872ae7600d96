#pragma once

#include "tests/tools/ZelctlLinkFixture.h"
#include "tests/windows/WineSerialLine.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// zelctl.exe under wine, in a temporary folder of its own, with COM1 leading
// to a simulated controller on a pseudo-terminal. The wine prefix is made
// once for all tests (wine-prefix.sh, a CTest fixture).
class WineZelctl : public ZelctlLink {
protected:
    static void SetUpTestSuite()
    {
        setenv("WINEPREFIX", WINE_PREFIX, 1);
        setenv("WINEDEBUG", "-all", 1);
        // Wine hands the command line over in the locale's character set.
        setenv("LC_ALL", "C.UTF-8", 1);
    }

    WineZelctl() { std::filesystem::copy_file(ZELCTL_EXE, Folder.Path("zelctl.exe")); }

    // zelctl.exe with args. Windows writes lines to a pipe with CR LF; they
    // are compared as lines.
    TProgramRun RunWine(std::vector<std::string> args) const
    {
        args.insert(args.begin(), Folder.Path("zelctl.exe"));
        TProgramRun run = RunProgram(WINE_PROGRAM, args, Folder.Path());
        run.Out = WithoutCarriageReturns(run.Out);
        run.Err = WithoutCarriageReturns(run.Err);
        return run;
    }

    static std::string WithoutCarriageReturns(std::string text)
    {
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }

private:
    TWineSerialLine FSerial {Sim, Folder.Path("missing-device")};
};
