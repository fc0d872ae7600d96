#pragma once

#include <string>

// Replaces a file as a whole: writes a temporary file in the target's folder,
// flushes it to disk and renames it over the target, so that a failure never
// leaves a half-written file where a good one stood. A symbolic link is
// replaced where it points; an existing target keeps its permissions.
enum class TAtomicWriteResult { Ok, CouldNotCreate, CouldNotWrite };

TAtomicWriteResult AtomicWriteFile(const std::string& fileName, const void* data, std::size_t size);
