/*
 * Moves bytes from one non-blocking descriptor to another through a single bounded string. Fill
 * appends what a read returns, and Flush writes from the front and erases what went out. Both
 * report a call that would block or was interrupted as success, so the caller simply tries again
 * later.
 */
#include "tools/zelsim/SimRelayBuffer.h"

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// A call that would have blocked or was interrupted: try again later.
bool Later(ssize_t result)
{
    return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

} // namespace

bool TSimRelayBuffer::Fill(int from)
{
    char chunk[4096];
    // Callers check HasRoom first: with no room the read asks for zero bytes, and its zero return
    // reads as the end.
    const std::size_t room = Bound - FBytes.size();
    const ssize_t got = read(from, chunk, room < sizeof chunk ? room : sizeof chunk);
    if (got > 0)
        FBytes.append(chunk, static_cast<std::size_t>(got));
    return got > 0 || Later(got);
}

bool TSimRelayBuffer::Flush(int to, bool socket)
{
    if (FBytes.empty())
        return true;
    const ssize_t sent =
        socket ? send(to, FBytes.data(), FBytes.size(), MSG_NOSIGNAL) : write(to, FBytes.data(), FBytes.size());
    if (sent > 0)
        FBytes.erase(0, static_cast<std::size_t>(sent));
    // A zero-byte send counts as success, so the bytes stay and are retried on the next Flush.
    return sent >= 0 || Later(sent);
}
