#pragma once

#include "tools/zelsim/ZELSimulator.h"

#include <chrono>
#include <deque>

// What the serving thread and the simulator's callers share; every field
// below the mutex is guarded by it.
struct TZELSimulator::TShared {
    struct TSettings {
        bool Pacing;
        TSimFault Fault;
        int32_t DelayMs;
    };

    TSettings Settings() const;
    TZELImage Image() const;
    TIdentityBlock Identity() const;
    TStatusBlock Status() const;
    // Stores an image the computer wrote; adopted as the program only when
    // acknowledged.
    void ImageReceived(const TZELImage& image, bool adopted);
    // Counts the transaction, keeps it in the log window and hands its line
    // to the log sink.
    void Record(TSimTransaction transaction);
    // True once after the Stall fault was set: this block answer stalls.
    bool TakeStall();

    const std::chrono::steady_clock::time_point Started = std::chrono::steady_clock::now();
    std::atomic<int64_t> BytesReceived {0};
    std::atomic<bool> HungUp {false};

    mutable std::mutex Mutex;
    mutable std::condition_variable Changed;
    TZELImage ProgramImage {};
    TIdentityBlock IdentityBlock {};
    bool Pacing = true;
    TSimFault Fault = TSimFault::None;
    int32_t DelayMs = 0;
    bool StallArmed = false;
    bool HasWritten = false;
    TZELImage Written {};
    std::deque<TSimTransaction> Transactions; // the latest LogWindow
    std::size_t TransactionCount = 0;         // since the start
    std::function<void(const std::string&)> LogSink;
    std::function<void(uint8_t)> RequestObserver;
};
