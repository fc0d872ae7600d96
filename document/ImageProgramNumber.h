#pragma once

#include "document/ZELFile.h"

#include <cstdint>

// The program number in a program image: a little-endian word at the offset
// the document layout gives it.
uint16_t ImageProgramNumber(const TZELImage& image);
void SetImageProgramNumber(TZELImage& image, uint16_t number);
