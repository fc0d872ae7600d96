/*
 * Builds and guards the program document's byte buffer. The EZELFile constructors compose each
 * message. NewDocument lays out a fresh buffer of ZELMinFileSize bytes from zeros, fixed default
 * tables, blank text fields and empty CR LF lines. GetImage, SetImage and UpdateChecksum work on
 * its leading ZELImageSize bytes, after RequireDocument has checked that a document exists.
 */
#include "document/ZELFile.h"

#include "document/detail/ZELLayout.h"

#include <algorithm>

using namespace ZELLayout;

// Base members are built before FDetail, so detail is read for the message before it is moved.
EZELFile::EZELFile(const std::string& text, std::string detail)
    : Exception(detail.empty() ? text : text + "\n" + detail), FDetail(std::move(detail))
{
}

EZELFileEmpty::EZELFileEmpty() : EZELFile("ZEL-Datei ist leer.", {}) {}
EZELFileCouldNotOpen::EZELFileCouldNotOpen(std::string detail)
    : EZELFile("ZEL-Datei konnte nicht geöffnet werden.", std::move(detail))
{
}
EZELFileCouldNotCreate::EZELFileCouldNotCreate(std::string detail)
    : EZELFile("ZEL-Datei konnte nicht erzeugt werden.", std::move(detail))
{
}
EZELFileCouldNotRead::EZELFileCouldNotRead(std::string detail)
    : EZELFile("ZEL-Datei konnte nicht gelesen werden.", std::move(detail))
{
}
EZELFileCouldNotWrite::EZELFileCouldNotWrite(std::string detail)
    : EZELFile("ZEL-Datei konnte nicht geschrieben werden.", std::move(detail))
{
}
EZELFileInvalidFormat::EZELFileInvalidFormat(std::string detail)
    : EZELFile("ZEL-Datei hat ein ungültiges Format.", std::move(detail))
{
}
EZELFileInvalidIndex::EZELFileInvalidIndex() : EZELFile("Es wurde ein ungültiger Index angegeben.", {}) {}
EZELFileInvalidValue::EZELFileInvalidValue() : EZELFile("Es wurde ein ungültiger Wert angegeben.", {}) {}
EZELFileTextTooLong::EZELFileTextTooLong(std::string detail)
    : EZELFile("Der angegebene Text ist zu lang.", std::move(detail))
{
}

namespace {

using TBuffer = std::vector<uint8_t>;

// Both ends are included: Fill(buffer, 10, 13, ' ') writes four bytes.
void Fill(TBuffer& buffer, int32_t first, int32_t last, uint8_t value)
{
    std::fill(buffer.begin() + first, buffer.begin() + last + 1, value);
}

// Writes repeat copies of the table back to back; an 8-byte record with repeat 8 fills 64 bytes
// from offset.
template <std::size_t N>
void CopyTable(TBuffer& buffer, int32_t offset, const uint8_t (&table)[N], int repeat = 1)
{
    for (int i = 0; i < repeat; ++i)
        std::copy(table, table + N, buffer.begin() + offset + i * static_cast<int32_t>(N));
}

void FillImageDefaults(TBuffer& buffer)
{
    static constexpr uint8_t vectors[] = {0xD6, 0x2E, 0x3A, 0x2F, 0x9E, 0x2F};
    static constexpr uint8_t groupBytes[] = {0x0F, 0x0F, 0x0F};
    static constexpr uint8_t formats[] = {0, 0, 0, 0, 0, 0, 0, 0, 0x55, 0x55, 0x55, 0x55};
    static constexpr uint8_t factorRecord[] = {0, 0, 0x10, 0, 0, 0, 0, 0};
    static constexpr uint8_t moreRecord[] = {0, 0, 0, 0, 0, 0, 0, 0x20};

    // One call blanks every byte from the start of LcdTextF through the last byte of
    // NormalDisplayText.
    Fill(buffer, LcdTextF, NormalDisplayText + LcdTextWidth - 1, ' ');
    CopyTable(buffer, Vectors, vectors);
    CopyTable(buffer, GroupBytes, groupBytes);
    CopyTable(buffer, ConstantFormats, formats);
    Fill(buffer, WeekdayText, WeekdayText + WeekdayTextWidth - 1, ' ');
    CopyTable(buffer, FactorRecords, factorRecord, 8);
    CopyTable(buffer, OffsetRecords, factorRecord, 8);
    CopyTable(buffer, MoreRecords, moreRecord, 16);
    CopyTable(buffer, GroupBytes2, groupBytes);
    buffer[Rs485Bytes] = 0x80;
    buffer[TypeVersion] = 0x50;
}

// Empty lines of every group, the two characters (0x00) between groups 1 and
// 2, and the trailer.
void FillEmptyLines(TBuffer& buffer)
{
    static constexpr uint8_t trailer[] = {0x1C, 0x1C, 0x30, 0x30};
    int32_t pos = FirstLine;
    // Each line is just CR LF, and the two bytes skipped before ModemGroup keep their 0x00; the
    // positions match WalkLineGroups, so BuildLineOffsets finds every line written here.
    for (int group = 0; group < GroupCount; ++group) {
        if (group == ModemGroup)
            pos += 2;
        for (int32_t line = 0; line < GroupLines[group]; ++line) {
            buffer[static_cast<std::size_t>(pos++)] = CR;
            buffer[static_cast<std::size_t>(pos++)] = LF;
        }
    }
    CopyTable(buffer, pos, trailer);
}

} // namespace

void TZELFile::NewDocument()
{
    Clear();
    // Bytes that no default below touches stay 0x00.
    TBuffer buffer(ZELMinFileSize, 0x00);
    FillImageDefaults(buffer);
    Fill(buffer, OperandTexts, TypeText + TypeTextWidth - 1, ' ');
    buffer[InputCount] = 32;
    buffer[OutputCount] = 32;
    FillEmptyLines(buffer);
    // The buffer is built aside and swapped in whole; BuildLineOffsets must follow, since
    // LineOffset and the line setters read FLineOffsets.
    FData.swap(buffer);
    BuildLineOffsets();
}

void TZELFile::Clear()
{
    // Swapping with an empty vector also releases the storage; zeroed offsets match the empty
    // document.
    TBuffer().swap(FData);
    FLineOffsets.fill(0);
}

bool TZELFile::IsEmpty() const
{
    return FData.empty();
}

void TZELFile::RequireDocument() const
{
    if (IsEmpty())
        throw EZELFileEmpty();
}

void TZELFile::GetImage(TZELImage& image) const
{
    RequireDocument();
    std::copy_n(FData.begin(), ZELImageSize, image.begin());
}

void TZELFile::SetImage(const TZELImage& image)
{
    RequireDocument();
    // Overwrites the leading image bytes only; the buffer size and the line offsets stay as they
    // are.
    std::copy(image.begin(), image.end(), FData.begin());
}

void TZELFile::UpdateChecksum()
{
    RequireDocument();
    // XOR of every image byte but the checksum byte: with only 0x12 and 0x34 non-zero it is 0x26.
    // The field setters do not call this.
    uint8_t sum = 0;
    for (int32_t i = 0; i < ZELImageSize; ++i)
        if (i != Checksum)
            sum ^= FData[static_cast<std::size_t>(i)];
    FData[Checksum] = sum;
}
