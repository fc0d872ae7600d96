#pragma once

#include <chrono>
#include <string_view>

// What the keys typed on the watch screen ask for.
struct TWatchRequest {
    bool Quit = false;   // q, Q or Escape
    bool Redraw = false; // Ctrl+L
};

// Reads the keys of the watch screen from the bytes a terminal sends. An
// Escape key sends a lone ESC; arrows and function keys send ESC [ ... or
// ESC O x, which are skipped whole. An ESC is lone when nothing has followed
// it EscapeWait after it was taken. Other keys are ignored.
class TWatchKeys {
public:
    using TClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds EscapeWait {100};

    // The bytes that came by now (none, to see whether an ESC was lone).
    TWatchRequest Take(std::string_view bytes, TClock::time_point now);

private:
    enum class TState { Plain, Escape, ControlSequence, SingleShift };

    void TakeByte(char byte, TWatchRequest& request);

    TState FState = TState::Plain;
    TClock::time_point FEscapeAt;
};
