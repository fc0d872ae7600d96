#include "polling/StatusRecording.h"

#include "polling/detail/StatusRecordingPlatform.h"
#include "support/FilePath.h"

#include <cerrno>
#include <cstring>

// Symbolic links on Windows need rights an ordinary user lacks, and a shared
// folder into which another user may plant one is not the setting there, so
// the file is opened for appending as the C runtime does.
std::FILE* OpenRecordingFile(const std::string& path)
{
    std::FILE* file = OpenFile(path, "ab");
    if (!file)
        throw EStatusRecording(path + ": " + std::strerror(errno), errno);
    return file;
}
