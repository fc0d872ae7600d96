#pragma once

#include <cstdint>
#include <string>

// A file's size for people, in German: "512 Byte", "36,4 KB", "1,2 MB",
// "3,0 GB" (1 KB = 1024 Byte), one decimal from KB on.
std::string ByteSizeText(std::uintmax_t bytes);
