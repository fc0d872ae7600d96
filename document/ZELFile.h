#pragma once

#include "support/Exception.h"
#include "support/ZELImage.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t ZELMinFileSize = 17847;
constexpr int32_t ZELMaxFileSize = 115027;
constexpr int32_t ZELLineCount = 2355;

// The document's failures. A failure that concerns a file or a settings line
// adds a detail (the path and the system's reason, or the line and its field)
// as a second line of the message after the fixed text.
class EZELFile : public Exception {
public:
    EZELFile(const std::string& text, std::string detail);
    const std::string& Detail() const noexcept { return FDetail; }

private:
    std::string FDetail;
};
class EZELFileEmpty : public EZELFile {
public:
    EZELFileEmpty();
};
class EZELFileCouldNotOpen : public EZELFile {
public:
    explicit EZELFileCouldNotOpen(std::string detail = {});
};
class EZELFileCouldNotCreate : public EZELFile {
public:
    explicit EZELFileCouldNotCreate(std::string detail = {});
};
class EZELFileCouldNotRead : public EZELFile {
public:
    explicit EZELFileCouldNotRead(std::string detail = {});
};
class EZELFileCouldNotWrite : public EZELFile {
public:
    explicit EZELFileCouldNotWrite(std::string detail = {});
};
class EZELFileInvalidFormat : public EZELFile {
public:
    explicit EZELFileInvalidFormat(std::string detail = {});
};
class EZELFileInvalidIndex : public EZELFile {
public:
    EZELFileInvalidIndex();
};
class EZELFileInvalidValue : public EZELFile {
public:
    EZELFileInvalidValue();
};
class EZELFileTextTooLong : public EZELFile {
public:
    explicit EZELFileTextTooLong(std::string detail = {});
};

// The program document: the 8192-byte program image, the PC-side text areas
// behind it and three groups of CR LF lines. Empty until NewDocument or a
// successful LoadFromFile. Texts are byte strings in code page 437, never
// converted. Every accessor checks emptiness, index, then length or value
// before it writes anything, so an operation that raises changes nothing.
class TZELFile {
public:
    TZELFile() = default;
    TZELFile(const TZELFile&) = delete;
    TZELFile& operator=(const TZELFile&) = delete;

    void NewDocument();
    void Clear();
    bool IsEmpty() const;
    // Exchanges the whole content with other, e.g. to put a document built
    // aside in place only once it is complete.
    void Swap(TZELFile& other) noexcept
    {
        FData.swap(other.FData);
        FLineOffsets.swap(other.FLineOffsets);
    }

    void GetImage(TZELImage& image) const;
    void SetImage(const TZELImage& image);
    void UpdateChecksum();

    void SetLcdTextF(int32_t index, const std::string& text);
    void SetLcdTextK(int32_t index, const std::string& text);
    void SetLcdTextKC(int32_t index, const std::string& text);
    void SetLcdTextKT(int32_t index, const std::string& text);
    void SetNormalDisplayText(const std::string& text);
    void SetWeekdayText(const std::string& text);
    void SetOperandText(int32_t index, const std::string& text);
    void SetTitleText(const std::string& text);
    void SetTypeText(const std::string& text);

    std::string GetWeekdayText() const;
    std::string GetTitleText() const;
    std::string GetTypeText() const;

    uint16_t GetProgramNumber() const;
    uint8_t GetConstantFormat(int32_t index) const;
    uint8_t GetDateDay() const;
    uint8_t GetDateMonth() const;
    uint8_t GetDateYear() const;
    void SetDateDay(uint8_t value);
    void SetDateMonth(uint8_t value);
    void SetDateYear(uint8_t value);
    void SetClockControl(uint8_t value);
    void SetClockSeconds(uint8_t value);
    void SetClockMinutes(uint8_t value);
    void SetClockHours(uint8_t value);
    void SetClockWeekday(uint8_t value);
    void SetClockDay(uint8_t value);
    void SetClockMonth(uint8_t value);
    void SetClockYear(uint8_t value);
    bool GetClockFunctionFlag() const;
    uint8_t GetInputCount() const;
    uint8_t GetOutputCount() const;

    // Program file. A failed load leaves the previous document untouched; a
    // save replaces the target atomically.
    void LoadFromFile(const std::string& fileName);
    // The same from a program file's bytes in memory (size and line structure).
    void LoadFromBytes(std::vector<uint8_t> bytes);
    void SaveToFile(const std::string& fileName) const;
    // Saves into a new file and never replaces one: anything already at
    // fileName stays and raises EZELFileCouldNotCreate saying so.
    void SaveToNewFile(const std::string& fileName) const;
    void SetModemLine(int32_t index, const std::string& text);
    void SetPortChar(uint8_t value);
    void SetModeChar(uint8_t value);

    // Read access to the whole document buffer (tools and tests).
    int32_t Size() const { return static_cast<int32_t>(FData.size()); }
    const uint8_t* Data() const { return FData.data(); }
    // Document offset of the first content byte of a line (group 0..2).
    int32_t LineOffset(int group, int32_t index) const;

    // True when the line groups of a buffer of size bytes are well formed.
    static bool CheckLineStructure(const uint8_t* data, int32_t size);
    // "" for a buffer that CheckLineStructure accepts, else which line of
    // which group is wrong, where it starts and how.
    static std::string LineStructureFault(const uint8_t* data, int32_t size);

private:
    void RequireDocument() const;
    // Takes bytes of a valid size and line structure; otherwise raises
    // EZELFileInvalidFormat naming fileName (when given) and the check that
    // failed, and keeps the document.
    void LoadBytes(std::vector<uint8_t> bytes, const std::string& fileName);
    int32_t LineLength(int32_t offset) const;
    void ReplaceLine(int group, int32_t index, const std::string& text);
    void ShiftLineOffsets(int group, int32_t fromIndex, int32_t delta);
    void BuildLineOffsets();
    void SetTextField(int32_t offset, int32_t width, const std::string& text);
    std::string GetTextField(int32_t offset, int32_t width) const;
    void SetIndexedText(int32_t base, int32_t count, int32_t width, int32_t index, const std::string& text);
    void SetBcd(int32_t offset, uint8_t value, uint8_t low, uint8_t high, bool keepBit7);

    std::vector<uint8_t> FData;
    std::array<int32_t, ZELLineCount> FLineOffsets {};
};
