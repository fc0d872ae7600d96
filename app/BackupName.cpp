/*
 * Builds a backup's name: the type text as UTF-8, made safe for file names, then the program
 * number and clock stamp.
 */
#include "BackupName.h"

#include "Cp437.h"

#include <cstdio>
#include <cstring>

namespace {

std::string FileNameSafe(std::string text)
{
    // A NUL byte is caught by the < 0x20 test before strchr, which would otherwise match the
    // string's terminator.
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F || std::strchr("/\\:*?\"<>|", ch))
            ch = '-';
    return text;
}

} // namespace

std::string BackupFileName(const std::string& condensedTypeText, uint16_t programNumber, const TClockReading& now)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "_%u_%04d-%02d-%02d_%02d%02d%02d.ZEL", static_cast<unsigned>(programNumber),
                  now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
    return FileNameSafe(Cp437ToUtf8(condensedTypeText)) + stamp;
}
