#pragma once

#include <string>

// Replaces a file as a whole: writes a temporary file in the target's folder,
// flushes it to disk and renames it over the target, so that a failure never
// leaves a half-written file where a good one stood. An existing target must
// be a regular file the user may write. On POSIX the target keeps its
// permissions, and its owner and group where the user may give them; a
// symbolic link stays, and the file it leads to is rewritten in place as the
// kernel opens it (space reserved first, but not atomic), unless the link is
// another user's in a shared sticky folder (ForeignLinkText) or dangling
// (DanglingLinkText). On Windows a read-only target is refused and
// ReplaceFileW keeps the target's security and identity.
enum class TAtomicWriteResult { Ok, CouldNotCreate, CouldNotWrite };

struct TFileWrite {
    TAtomicWriteResult Result;
    std::string Reason; // why it failed: the system's text, or NotARegularFileText
};

TFileWrite AtomicWriteFile(const std::string& fileName, const void* data, std::size_t size);

// Creates a new file that never replaces anything: the bytes go into a
// temporary file in the same folder, which then takes the name only if the
// name is still free, so the file appears whole or not at all. Anything at
// the name (a file, a folder, a link) gives CouldNotCreate with FileExistsText.
TFileWrite AtomicCreateFile(const std::string& fileName, const void* data, std::size_t size);
extern const char* const FileExistsText;
extern const char* const ForeignLinkText;
extern const char* const DanglingLinkText;
