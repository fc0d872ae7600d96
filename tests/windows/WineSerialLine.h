#pragma once

#include "tools/zelsim/ZELSimulator.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// COM1 of the wine prefix led to a simulated controller's pseudo-terminal
// for the object's life; then every COMn leads to missingDevice again. The
// prefix's registry maps COMn to the link WINE_PORTS/comN (wine-prefix.sh),
// which the tests share: they run one at a time.
class TWineSerialLine {
public:
    TWineSerialLine(TZELSimulator& sim, std::string missingDevice)
        : FSim(sim), FMissingDevice(std::move(missingDevice)),
          FLine(open(sim.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        PointCom(1, sim.SlavePath());
        FSim.SetRequestObserver([this](uint8_t) { ClearOddParity(); });
    }
    ~TWineSerialLine()
    {
        FSim.SetRequestObserver(nullptr);
        close(FLine);
        for (int n = 1; n <= 9; ++n)
            PointCom(n, FMissingDevice);
    }
    TWineSerialLine(const TWineSerialLine&) = delete;
    TWineSerialLine& operator=(const TWineSerialLine&) = delete;

    static void PointCom(int n, const std::string& device)
    {
        const std::string entry = std::string(WINE_PORTS) + "/com" + std::to_string(n);
        std::filesystem::remove(entry);
        std::filesystem::create_symlink(device, entry);
    }

private:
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

    TZELSimulator& FSim;
    std::string FMissingDevice;
    int FLine; // the simulator's line as a serial program sees it
};
