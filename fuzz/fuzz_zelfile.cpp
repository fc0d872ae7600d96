// A program file loaded from memory. Loading never looks at the image and the
// text areas (bytes 0..13130), so they come from a new document and the input
// is the rest of the file: the line groups, the two characters and the
// trailer. A file loads exactly when its size is within limits and its lines
// are well formed; a loaded one keeps its bytes, its line table agrees with
// them, and a modem line change keeps it well formed and can be undone.
#include "ZELFile.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t FirstLine = 13131;
constexpr int32_t GroupLines[3] = {2048, 304, 3};
constexpr int32_t GroupMaxLength[3] = {40, 50, 20};

// Beyond the largest file every input is refused for its size alone.
constexpr std::size_t MaxInputSize = 101897;
static_assert(MaxInputSize == ZELMaxFileSize + 1 - FirstLine);

std::vector<uint8_t> FileBytes(const uint8_t* data, std::size_t size)
{
    static const std::vector<uint8_t> head = [] {
        TZELFile document;
        document.NewDocument();
        return std::vector<uint8_t>(document.Data(), document.Data() + FirstLine);
    }();
    std::vector<uint8_t> bytes(head);
    bytes.insert(bytes.end(), data, data + size);
    return bytes;
}

int32_t LineEnd(const TZELFile& document, int32_t start)
{
    const uint8_t* data = document.Data();
    return static_cast<int32_t>(std::find(data + start, data + document.Size(), 0x0D) - data);
}

// Every line starts right behind the one before (two more bytes before the
// modem lines), is no longer than its group allows and ends in CR LF.
void CheckLineTable(const TZELFile& document)
{
    int32_t expected = static_cast<int32_t>(FirstLine);
    for (int group = 0; group < 3; ++group) {
        if (group == 2)
            expected += 2;
        for (int32_t index = 0; index < GroupLines[group]; ++index) {
            const int32_t start = document.LineOffset(group, index);
            Require(start == expected, "a line does not start behind the one before");
            const int32_t end = LineEnd(document, start);
            Require(end - start <= GroupMaxLength[group], "a loaded line is too long");
            Require(end + 1 < document.Size() && document.Data()[end + 1] == 0x0A, "a loaded line lacks CR LF");
            expected = end + 2;
        }
    }
}

std::string ModemLine(const TZELFile& document, int32_t index)
{
    const int32_t start = document.LineOffset(2, index);
    return std::string(reinterpret_cast<const char*>(document.Data()) + start,
                       static_cast<std::size_t>(LineEnd(document, start) - start));
}

// The last bytes of the input, up to 21, become modem line 1: refused with a
// line break in it or beyond 20 bytes, else well formed and undone again.
void CheckModemLineChange(TZELFile& document, const std::vector<uint8_t>& bytes)
{
    const std::size_t length = std::min<std::size_t>(21, bytes.size() - FirstLine);
    const std::string text(bytes.end() - static_cast<std::ptrdiff_t>(length), bytes.end());
    const std::string old = ModemLine(document, 1);
    try {
        document.SetModemLine(1, text);
    } catch (const EZELFileInvalidValue&) {
        Require(text.find_first_of("\r\n") != std::string::npos, "a modem line without a break was refused");
        return;
    } catch (const EZELFileTextTooLong&) {
        Require(text.size() > 20, "a short modem line was refused as too long");
        return;
    }
    Require(text.size() <= 20 && text.find_first_of("\r\n") == std::string::npos, "a bad modem line was taken");
    Require(TZELFile::CheckLineStructure(document.Data(), document.Size()), "a modem line change broke the structure");
    Require(ModemLine(document, 1) == text, "the modem line does not hold the text");
    if (old.find('\n') != std::string::npos)
        return; // an LF within a loaded line is content, but no text to set
    document.SetModemLine(1, old);
    Require(std::equal(bytes.begin(), bytes.end(), document.Data(), document.Data() + document.Size()),
            "undoing a modem line change did not give the file back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxInputSize)
        return 0;
    const std::vector<uint8_t> bytes = FileBytes(data, size);
    const auto fileSize = static_cast<int32_t>(bytes.size());
    const bool loadable = fileSize >= ZELMinFileSize && fileSize <= ZELMaxFileSize &&
                          TZELFile::CheckLineStructure(bytes.data(), fileSize);
    TZELFile document;
    try {
        document.LoadFromBytes(bytes);
    } catch (const EZELFileInvalidFormat&) {
        Require(!loadable, "a well-formed file was refused");
        Require(document.IsEmpty(), "a refused file left a document");
        return 0;
    }
    Require(loadable, "a malformed file was loaded");
    Require(std::equal(bytes.begin(), bytes.end(), document.Data(), document.Data() + document.Size()),
            "loaded bytes differ from the file");
    CheckLineTable(document);
    CheckModemLineChange(document, bytes);
    return 0;
}
