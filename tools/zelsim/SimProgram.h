#pragma once

#include "document/ZELFile.h"
#include "tools/zelsim/SimOptions.h"

#include <string>

// The image the simulator starts with: the --image file (a program file, or
// a raw image of exactly 8192 bytes), else a default program built from the
// default settings; --number replaces its program number and renews the
// checksum. The file is read only when it is a regular file no larger than a
// program file may be, so a FIFO, a device or a folder is refused at once.
// False with a German message naming the file in error when it cannot be used.
bool SimStartImage(const TSimOptions& options, TZELImage& image, std::string& error);
