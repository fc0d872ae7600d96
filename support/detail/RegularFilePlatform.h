#pragma once

#include "support/RegularFile.h"

#include <cstdint>
#include <functional>

// What the platform files of ReadRegularFile share.

// A failure with the system's code (LastSystemError()) and its text.
TFileRead FailedRead(TFileReadResult result, int code);

// Reads an open regular file of the given size: refused when larger than
// maxSize, else read with readChunk (bytes read, 0 at the end, < 0 on a
// failure with LastSystemError() set) to its end, stopping past maxSize for a
// file that grows meanwhile.
using TReadChunk = std::function<long long(char* buffer, std::size_t size)>;
TFileRead ReadWithLimit(std::uint64_t size, std::size_t maxSize, const TReadChunk& readChunk);
