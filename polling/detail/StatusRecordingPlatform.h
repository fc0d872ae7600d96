#pragma once

#include "support/AtomicFile.h"

#include <cstdio>
#include <string>

// Opens a recording to append rows: an existing regular file (also through a
// symbolic link to one), or a new file where no entry of that name is. A
// symbolic link that leads nowhere is refused, and its target is not created:
// in a shared folder another user may have planted it to make the recording
// create a file of their choosing. A FIFO or a device is refused without
// waiting for the other side. Raises EStatusRecording naming the file.
std::FILE* OpenRecordingFile(const std::string& path);
