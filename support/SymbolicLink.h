#pragma once

#include <string>
#include <system_error>

// Makes path a symbolic link to target. A link already at path, dangling or
// not, is replaced in one step (a new link beside it is renamed over it), so
// that whoever opens path meanwhile finds the old device or the new one,
// never nothing. The folder of path is made when missing. Anything else at
// path stays as it is and gives std::errc::file_exists.
std::error_code ReplaceSymbolicLink(const std::string& path, const std::string& target);
