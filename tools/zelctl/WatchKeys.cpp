/*
 * Turns terminal bytes into quit and redraw requests with a small state machine that skips escape
 * sequences. A lone ESC cannot be told from the start of a sequence until time passes, so Take
 * with no bytes checks whether EscapeWait has elapsed since the ESC.
 */
#include "tools/zelctl/WatchKeys.h"

namespace {

constexpr char Escape = '\x1b';
constexpr char CtrlL = '\x0c';

// The final byte of a control sequence: '@' to '~'.
bool EndsSequence(char byte)
{
    return byte >= '@' && byte <= '~';
}

} // namespace

TWatchRequest TWatchKeys::Take(std::string_view bytes, TClock::time_point now)
{
    TWatchRequest request;
    for (const char byte : bytes)
        TakeByte(byte, request);
    if (FState != TState::Escape)
        return request;
    if (!bytes.empty()) {
        FEscapeAt = now;
    } else if (now - FEscapeAt >= EscapeWait) {
        FState = TState::Plain;
        request.Quit = true;
    }
    return request;
}

void TWatchKeys::TakeByte(char byte, TWatchRequest& request)
{
    switch (FState) {
    case TState::Plain:
        if (byte == Escape)
            FState = TState::Escape;
        request.Quit = request.Quit || byte == 'q' || byte == 'Q';
        request.Redraw = request.Redraw || byte == CtrlL;
        return;
    case TState::Escape:
        // An ESC after an ESC: the first was a key of its own.
        request.Quit = request.Quit || byte == Escape;
        if (byte != Escape)
            FState = byte == '[' ? TState::ControlSequence : byte == 'O' ? TState::SingleShift : TState::Plain;
        return;
    case TState::ControlSequence:
        if (EndsSequence(byte))
            FState = TState::Plain;
        return;
    case TState::SingleShift:
        FState = TState::Plain;
        return;
    }
}
