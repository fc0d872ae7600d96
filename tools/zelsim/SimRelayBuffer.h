#pragma once

#include <cstddef>
#include <string>

// Bytes on their way from one non-blocking descriptor to another, never more
// than Bound of them: the relay reads only while there is room, so a side
// that does not take its bytes stops the other side instead of growing memory.
class TSimRelayBuffer {
public:
    static constexpr std::size_t Bound = 65536;

    bool HasRoom() const { return FBytes.size() < Bound; }
    bool IsEmpty() const { return FBytes.empty(); }
    // Reads what from has, up to the bound; false at its end or on a failure.
    bool Fill(int from);
    // Writes what to takes (to a socket without SIGPIPE); false on a failure.
    bool Flush(int to, bool socket);

private:
    std::string FBytes;
};
