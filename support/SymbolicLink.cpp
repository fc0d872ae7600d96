/*
 * Creates the new link under a temporary name beside path and then renames it over path.
 */
#include "support/SymbolicLink.h"

#include "support/Paths.h"

#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

std::error_code ReplaceSymbolicLink(const std::string& path, const std::string& target)
{
    std::error_code error;
    if (const std::string folder = ExtractFilePath(path); !folder.empty())
        fs::create_directories(folder, error);
    // symlink_status looks at the entry itself, so a dangling link counts as a link and is
    // replaced, not refused.
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::exists(status) && !fs::is_symlink(status))
        return std::make_error_code(std::errc::file_exists);
    // The process id keeps two programs linking the same path apart.
    const std::string fresh = path + ".new-" + std::to_string(getpid());
    // A leftover link from an earlier run with the same process id would make create_symlink fail,
    // so it is removed first.
    fs::remove(fresh, error);
    fs::create_symlink(target, fresh, error);
    if (error)
        return error;
    fs::rename(fresh, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
    }
    return error;
}
