/*
 * Finds the executable's folder by resolving the /proc/self/exe link, or falls back to "./".
 */
#include "support/Paths.h"

#include <filesystem>
#include <system_error>

std::string ExecutableFolder()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "./";
    return ExtractFilePath(exe.string());
}
