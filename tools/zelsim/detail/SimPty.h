#pragma once

#include <string>

// A pseudo-terminal pair for the simulator: the master side, non-blocking,
// and the slave side, kept open here so that the computer side may close and
// reopen it without hanging the pair up. The slave starts in raw mode.
class TSimPty {
public:
    TSimPty(); // raises EOSError
    ~TSimPty();
    TSimPty(const TSimPty&) = delete;
    TSimPty& operator=(const TSimPty&) = delete;

    int Master() const;
    const std::string& SlavePath() const;
    bool IsOpen() const;
    // Closes both sides: the computer side sees a hang-up.
    void Close();

private:
    int FMaster;
    int FSlave;
    std::string FSlavePath;
};
