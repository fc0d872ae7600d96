#include "AtomicFile.h"

const char* const FileExistsText = "existiert bereits";
