#pragma once

#include "SimOptions.h"
#include "ZELFile.h"

// The image the simulator starts with: the --image file (a program file, or
// a raw image of exactly 8192 bytes), else a default program built from the
// default settings; --number replaces its program number and renews the
// checksum. Raises EZELFile when the file cannot be used.
TZELImage SimStartImage(const TSimOptions& options);
