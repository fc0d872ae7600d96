/*
 * Builds the results that the platform readers share. A failure carries the system's code and
 * text. ReadWithLimit refuses a file whose stated size passes the limit, then reads through a
 * caller-supplied chunk reader.
 */
#include "support/detail/RegularFilePlatform.h"

#include "support/SystemError.h"

#include <algorithm>

const char* const NotARegularFileText = "keine gewöhnliche Datei";

namespace {

TFileRead TooLarge(std::size_t maxSize)
{
    return {TFileReadResult::TooLarge, {}, 0, "größer als " + std::to_string(maxSize) + " Bytes"};
}

// Reads to the end of the file, but no more than limit bytes.
TFileRead ReadUpTo(std::size_t limit, const TReadChunk& readChunk)
{
    TFileRead read {TFileReadResult::Ok, {}, 0, {}};
    char buffer[16384];
    while (read.Bytes.size() < limit) {
        const long long got = readChunk(buffer, std::min(sizeof buffer, limit - read.Bytes.size()));
        if (got < 0)
            return FailedRead(TFileReadResult::CouldNotRead, LastSystemError());
        if (got == 0)
            break;
        read.Bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return read;
}

} // namespace

TFileRead FailedRead(TFileReadResult result, int code)
{
    return {result, {}, code, SystemErrorText(code)};
}

TFileRead ReadWithLimit(std::uint64_t size, std::size_t maxSize, const TReadChunk& readChunk)
{
    if (size > maxSize)
        return TooLarge(maxSize);
    // Asking for one byte more than maxSize shows growth: a read capped at exactly maxSize could
    // not tell a full file from a longer one, so a file of 100 bytes under a limit of 99 reads 100
    // and is refused.
    TFileRead read = ReadUpTo(maxSize + 1, readChunk);
    if (read.Result == TFileReadResult::Ok && read.Bytes.size() > maxSize)
        return TooLarge(maxSize);
    return read;
}
