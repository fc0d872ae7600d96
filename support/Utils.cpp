/*
 * Pads and trims strings in place, shortens a path to fit a fixed-width display, and tests for a
 * folder without raising.
 */
#include "support/Utils.h"

#include "support/Exception.h"
#include "support/FilePath.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

std::string IntToZeroPadded(int32_t value, int width)
{
    std::string text = std::to_string(value);
    // A negative width pads nothing; 7 with width 3 gives "007".
    PadLeft(text, '0', static_cast<std::size_t>(width < 0 ? 0 : width));
    return text;
}

void PadLeft(std::string& s, char ch, std::size_t len)
{
    if (s.size() < len)
        s.insert(0, len - s.size(), ch);
}

void PadRight(std::string& s, char ch, std::size_t len)
{
    if (s.size() < len)
        s.append(len - s.size(), ch);
}

void TrimRightChar(std::string& s, char ch)
{
    const auto last = s.find_last_not_of(ch);
    // If no other character is left, everything is erased: "xxx" trimmed of 'x' becomes "", and
    // "abxx" becomes "ab".
    s.erase(last == std::string::npos ? 0 : last + 1);
}

std::string CompactPath(const std::string& path, int width)
{
    if (width < 1 || width > 261)
        throw EOSError(EINVAL);
    const std::size_t limit = static_cast<std::size_t>(width - 1);
    if (path.size() <= limit)
        return path;

    const std::string dots = "...";
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Example with a limit of 10 and the name "verylongname.txt" (16): 3 + 1 + 16 > 10, so the
    // result is the first 7 characters plus "...", which is "verylon...".
    if (dots.size() + 1 + name.size() > limit) {
        // Not even ".../name" fits: keep the start of the name and mark the cut.
        if (limit <= dots.size())
            return dots.substr(0, limit);
        return name.substr(0, limit - dots.size()) + dots;
    }
    // Keep the root folder and as many trailing folders as fit.
    const auto rootEnd = path.find('/', 1);
    // head is the root folder with its separator, for example "/home/" for
    // "/home/user/docs/file.txt"; a path with no second separator has an empty head.
    const std::string head = path.substr(0, rootEnd == std::string::npos ? 0 : rootEnd + 1);
    std::string tail = path.substr(slash);
    // Walks leftwards one folder at a time. With width 23 and "/home/user/docs/file.txt", tail
    // starts as "/file.txt". Adding "/docs" would make 6 + 3 + 14 = 23 characters, which is over
    // the limit of 22, so the result is "/home/.../file.txt".
    for (auto cut = slash; cut != 0 && cut != std::string::npos;) {
        const auto prev = path.find_last_of('/', cut - 1);
        if (prev == std::string::npos || prev < head.size())
            break;
        const std::string longer = path.substr(prev);
        if (head.size() + dots.size() + longer.size() > limit)
            break;
        tail = longer;
        cut = prev;
    }
    if (head.size() + dots.size() + tail.size() <= limit)
        return head + dots + tail;
    // When head and tail together do not fit, the root folder is dropped.
    return dots + tail;
}

bool FolderExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(FilePath(path), error);
}
