#pragma once

#include "tests/tools/ZelctlLinkFixture.h"
#include "tests/windows/WineEnvironment.h"
#include "tests/windows/WineShell.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// zelctl.exe under wine, in a temporary folder of its own, with COM1 leading
// to a simulated controller on a pseudo-terminal. The wine prefix is made
// once for all tests (wine-prefix.sh, a CTest fixture); its registry maps
// COMn to the link WINE_PORTS/comN, which each test points at its own
// simulator. The tests run one at a time, as they share those links.
class WineZelctl : public ZelctlLink {
protected:
    static void SetUpTestSuite() { UseTestWine(); }

    WineZelctl() : FLine(open(Sim.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        std::filesystem::copy_file(ZELCTL_EXE, Folder.Path("zelctl.exe"));
        PointCom(1, Sim.SlavePath());
        Sim.SetRequestObserver([this](uint8_t) { ClearOddParity(); });
    }
    ~WineZelctl() override
    {
        Sim.SetRequestObserver(nullptr);
        close(FLine);
        for (int n = 1; n <= 9; ++n)
            PointCom(n, Folder.Path("missing-device"));
    }

    // A pseudo-terminal drops PARENB but keeps PARODD, which wine cannot
    // read back: the next open of the port fails on its own line state. A
    // serial device keeps both, so the flag is cleared for wine's sake as each
    // request arrives, when the link has set its line and waits for the answer.
    void ClearOddParity() const
    {
        termios line {};
        if (tcgetattr(FLine, &line) == 0 && (line.c_cflag & PARODD)) {
            line.c_cflag &= ~PARODD;
            tcsetattr(FLine, TCSANOW, &line);
        }
    }

    static void PointCom(int n, const std::string& device)
    {
        const std::string entry = std::string(WINE_PORTS) + "/com" + std::to_string(n);
        std::filesystem::remove(entry);
        std::filesystem::create_symlink(device, entry);
    }

    // zelctl.exe with args. Windows writes lines to a pipe with CR LF; they
    // are compared as lines.
    TProgramRun RunWine(const std::vector<std::string>& args) const
    {
        return ::RunWine(Folder.Path("zelctl.exe"), args, Folder.Path());
    }

private:
    int FLine; // the simulator's line as a serial program sees it
};
