// A program file loaded from memory. Loading never looks at the image and the
// text areas (bytes 0..13130), so they come from a new document and the input
// is the rest of the file: the line groups, the two characters and the
// trailer. A file loads exactly when its size is within limits and its lines
// are well formed (walked here on their own); a loaded one keeps its bytes,
// its line table holds the lines' starts, and a modem line change keeps it
// well formed and can be undone.
#include "document/ZELFile.h"

#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstring>
#include <optional>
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

// The start of every line when the bytes hold the three line groups as the
// file format has them (each line at most its group's length and ended by CR
// LF, two bytes between groups 1 and 2), else nothing.
ZEL_FUZZ_ORACLE std::optional<std::vector<int32_t>> LineStarts(const std::vector<uint8_t>& bytes)
{
    std::vector<int32_t> starts;
    std::size_t pos = FirstLine;
    for (int group = 0; group < 3; ++group) {
        pos += group == 2 ? 2 : 0;
        for (int32_t index = 0; index < GroupLines[group]; ++index) {
            starts.push_back(static_cast<int32_t>(pos));
            if (pos >= bytes.size())
                return std::nullopt;
            const std::size_t span = std::min<std::size_t>(GroupMaxLength[group] + 1, bytes.size() - pos);
            const auto* cr = static_cast<const uint8_t*>(std::memchr(bytes.data() + pos, 0x0D, span));
            if (!cr || cr + 1 == bytes.data() + bytes.size() || cr[1] != 0x0A)
                return std::nullopt;
            pos = static_cast<std::size_t>(cr - bytes.data()) + 2;
        }
    }
    return starts;
}

// The line table must hold the starts of the lines.
void CheckLineTable(const TZELFile& document, const std::vector<int32_t>& starts)
{
    std::size_t entry = 0;
    for (int group = 0; group < 3; ++group)
        for (int32_t index = 0; index < GroupLines[group]; ++index)
            Require(document.LineOffset(group, index) == starts[entry++], "the line table is not the lines' starts");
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
    const std::optional<std::vector<int32_t>> starts = LineStarts(bytes);
    const auto fileSize = static_cast<int64_t>(bytes.size());
    const bool loadable = fileSize >= ZELMinFileSize && fileSize <= ZELMaxFileSize && starts.has_value();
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
    CheckLineTable(document, *starts);
    CheckModemLineChange(document, bytes);
    return 0;
}
