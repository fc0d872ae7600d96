#pragma once

#include <chrono>
#include <cstdint>

// A progress bar on stdout for the image transfers of a link: bytes done and
// seconds since the link was opened, redrawn in place. Draws nothing when off.
class TTransferProgress {
public:
    explicit TTransferProgress(bool on) : FOn(on) {}

    void Start();
    void Update(int32_t done, int32_t total);
    // Ends the bar's line, if one was drawn.
    void Finish();

private:
    bool FOn;
    bool FDrawn = false;
    int32_t FLastDone = -1;
    std::chrono::steady_clock::time_point FStart;
};
