/*
 * Builds backup file names and saves a document under the first free one. BackupFileName joins the
 * type text (converted from code page 437 and made file-name safe), a stamp of program number and
 * clock, the port part from BackupPortName, and an optional counter suffix. SaveBackupFile tries
 * counters upward and moves on only when SaveToNewFile fails on a name that is already taken.
 */
#include "commands/BackupName.h"

#include "support/Cp437.h"
#include "support/FilePath.h"

#include <cstdio>
#include <cstring>

namespace {

// Keeps the suffix at three digits; on the 999th attempt the failure is rethrown.
constexpr int MaxCounter = 999;

bool NameCannotHold(char ch)
{
    // The cast keeps bytes from 0x80 up, such as UTF-8 umlauts, from counting as negative and
    // being replaced.
    return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F || std::strchr("/\\:*?\"<>|", ch);
}

std::string FileNameSafe(std::string text)
{
    for (char& ch : text)
        if (NameCannotHold(ch))
            ch = '-';
    return text;
}

std::string WithoutPrefix(const std::string& text, const std::string& prefix)
{
    // If text is shorter than prefix, the comparison fails and text comes back unchanged.
    return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
}

} // namespace

std::string BackupFileName(const std::string& condensedTypeText, uint16_t programNumber, const TClockReading& now,
                           const std::string& port, int counter)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "_%u_%04d-%02d-%02d_%02d%02d%02d_", static_cast<unsigned>(programNumber),
                  now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
    char suffix[16] = "";
    // Counter 1 adds nothing, counter 7 adds "_007", and counter 999 adds "_999".
    if (counter > 1)
        std::snprintf(suffix, sizeof suffix, "_%03d", counter);
    return FileNameSafe(Cp437ToUtf8(condensedTypeText)) + stamp + port + suffix + ".ZEL";
}

std::string BackupPortName(int32_t number, const std::string& device)
{
    if (number != 0)
        return "COM" + std::to_string(number);
    std::string name;
    // "/dev/ttyUSB0" gives "ttyUSB0", and "\\.\COM12" gives "COM12". In "a//b" the run of slashes
    // becomes one dash, giving "a-b", and leading bad characters are dropped while name is still
    // empty.
    for (const char ch : WithoutPrefix(WithoutPrefix(device, "/dev/"), "\\\\.\\")) {
        if (!NameCannotHold(ch))
            name += ch;
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    // A trailing run leaves a dash, so "pts/" becomes "pts".
    if (!name.empty() && name.back() == '-')
        name.pop_back();
    return name;
}

// A failure to create a name that is taken by then means another backup
// was quicker: the next counter is tried.
std::string SaveBackupFile(const TZELFile& document, const std::string& folder, const std::string& port,
                           const TClockReading& now)
{
    // The loop ends only by returning a path or by throwing.
    for (int counter = 1;; ++counter) {
        const std::string name = BackupFileName(document.GetTypeText(), document.GetProgramNumber(), now, port, counter);
        const std::string path = Utf8Path(FilePath(folder) / FilePath(name));
        try {
            document.SaveToNewFile(path);
            return path;
        } catch (const EZELFileCouldNotCreate&) {
            // Any failure other than a taken name, or any failure at the last counter, propagates
            // the original exception.
            if (counter == MaxCounter || !NameTaken(path))
                throw;
        }
    }
}
