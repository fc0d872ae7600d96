// The contents of a UUCP lock file as another serial program left it. The
// process named is 0 or the number the text begins with (after white space
// and a plus sign), or the binary int of a four-byte file; a number beyond
// the range of process ids names none.
#include "link/detail/UucpLock.h"

#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// Lock files are read only this far.
constexpr std::size_t MaxInputSize = 128;

// The decimal number at the start of text as a stream reads it; nullopt when
// there is none, UINT64_MAX when it is too large for that.
std::optional<uint64_t> LeadingNumber(const std::string& text)
{
    std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string::npos)
        return std::nullopt;
    const bool negative = text[start] == '-';
    start += text[start] == '+' || negative ? 1 : 0;
    const std::size_t end = std::min(text.find_first_not_of("0123456789", start), text.size());
    if (end == start)
        return std::nullopt;
    uint64_t value = 0;
    if (std::from_chars(text.data() + start, text.data() + end, value).ec != std::errc())
        value = std::numeric_limits<uint64_t>::max();
    return negative && value != 0 ? std::numeric_limits<uint64_t>::max() : value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxInputSize)
        return 0;
    const std::string contents(reinterpret_cast<const char*>(data), size);
    const pid_t owner = UucpLock::LockOwnerOf(contents);
    Require(owner >= 0, "a lock file names a negative process");
    if (const std::optional<uint64_t> number = LeadingNumber(contents)) {
        const bool inRange = *number <= static_cast<uint64_t>(std::numeric_limits<pid_t>::max());
        Require(owner == (inRange ? static_cast<pid_t>(*number) : 0), "the number in a lock file is misread");
    } else if (size == sizeof(int)) {
        int binary = 0;
        std::memcpy(&binary, data, sizeof binary);
        Require(owner == std::max(binary, 0), "the binary process id is misread");
    } else {
        Require(owner == 0, "a lock file without a number names a process");
    }
    return 0;
}
