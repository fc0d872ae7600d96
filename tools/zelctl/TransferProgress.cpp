/*
 * Draws a byte progress bar on one line of stdout, returning to the line start with a carriage
 * return each time. Start resets the clock and the last count, Update redraws only when the count
 * changes, and Finish ends the line if anything was drawn.
 */
#include "tools/zelctl/TransferProgress.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {
constexpr int BarWidth = 30;
}

void TTransferProgress::Start()
{
    FStart = std::chrono::steady_clock::now();
    FLastDone = -1;
}

void TTransferProgress::Update(int32_t done, int32_t total)
{
    if (!FOn || total <= 0 || done == FLastDone)
        return;
    FLastDone = done;
    // Multiplies in 64 bits so that 30 * done cannot overflow; 512 of 1024 bytes gives 15 '#'
    // characters.
    const int filled = static_cast<int>(static_cast<int64_t>(BarWidth) * done / total);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(BarWidth - filled), '.');
    char line[96];
    std::snprintf(line, sizeof line, "\r[%s] %5d/%d Bytes  %.1f s", bar.c_str(), done, total, seconds);
    std::cout << line << std::flush;
    FDrawn = true;
}

void TTransferProgress::Finish()
{
    if (FDrawn)
        std::cout << '\n';
    FDrawn = false;
}
