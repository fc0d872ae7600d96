#pragma once

#include <cstddef>
#include <string>

// Why a file that is a FIFO, a device or a socket was not read or replaced.
extern const char* const NotARegularFileText;

enum class TFileReadResult { Ok, CouldNotOpen, SizeUnknown, TooLarge, CouldNotRead };

struct TFileRead {
    TFileReadResult Result;
    std::string Bytes;
    int Error;          // LastSystemError() of a failed system call, else 0
    std::string Reason; // why it failed: the system's text, or ours
};

// Reads a whole file that is a regular file of at most maxSize bytes. It is
// opened without blocking and checked before anything is read, so a FIFO or a
// device is refused (CouldNotOpen) instead of waiting or reading without end;
// reading stops past maxSize, also for a file that grows meanwhile.
TFileRead ReadRegularFile(const std::string& fileName, std::size_t maxSize);
