/*
 * Reads and writes the image's program number as two bytes, low byte first, at
 * ZELLayout::ProgramNumber.
 */
#include "document/ImageProgramNumber.h"

#include "document/detail/ZELLayout.h"

uint16_t ImageProgramNumber(const TZELImage& image)
{
    return static_cast<uint16_t>(image[ZELLayout::ProgramNumber] | image[ZELLayout::ProgramNumber + 1] << 8);
}

void SetImageProgramNumber(TZELImage& image, uint16_t number)
{
    // For example, 0x1234 is stored as 0x34, then 0x12.
    image[ZELLayout::ProgramNumber] = static_cast<uint8_t>(number & 0xFF);
    image[ZELLayout::ProgramNumber + 1] = static_cast<uint8_t>(number >> 8);
}
