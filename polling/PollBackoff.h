#pragma once

#include <chrono>
#include <cstdint>

// The waits before the link is opened again after failed polls of a watch or
// a recording: First after the first failure, doubled after each further one
// up to Longest; a poll that succeeds starts the schedule again.
struct TBackoffSchedule {
    std::chrono::milliseconds First {100};
    std::chrono::milliseconds Longest {5000};
};

class TPollBackoff {
public:
    explicit TPollBackoff(TBackoffSchedule schedule = {}) : FSchedule(schedule) {}

    // Counts a failure; returns the wait before the next attempt.
    std::chrono::milliseconds Failed();
    void Succeeded() { FFailures = 0; }
    // Failures since the last success.
    int32_t Failures() const { return FFailures; }

private:
    TBackoffSchedule FSchedule;
    int32_t FFailures = 0;
};
