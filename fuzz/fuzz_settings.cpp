// Bytes as the settings file, in memory: the line split (no line holds a
// break or NUL, and the lines written back split the same), the 51 lines or
// the defaults, a save that reloads to the same list, the port number line,
// and for 51 lines a default program built from them.
#include "Cp437.h"
#include "DefaultProgram.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Twice the data folder's longest path plus fifty lines of a screen's width:
// far more than any settings file holds.
constexpr std::size_t MaxInputSize = 12288;

void CheckLines(const TSettingsList& lines)
{
    for (const std::string& line : lines)
        Require(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, "a line holds a break or NUL");
    Require(ParseSettingsText(SettingsText(lines)) == lines, "lines written back split differently");
}

// A number from the settings reads back as its own decimal text: blanks
// around it, a plus sign and leading zeros are all it may drop.
void CheckPortNumber(const TSettingsList& settings)
{
    const std::string& line = settings[SettingsLinePortNumber];
    const std::optional<int32_t> number = ParseSettingsInteger(line);
    Require(PortNumberFromSettings(settings) == number.value_or(1), "port number is not the line's number");
    if (!number)
        return;
    std::string text = line.substr(line.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    const bool negative = text[0] == '-';
    text.erase(0, text[0] == '+' || negative ? 1 : 0);
    text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    Require((negative && text != "0" ? "-" + text : text) == std::to_string(*number),
            "a settings number differs from its text");
}

void CheckBuild(const TSettingsList& settings)
{
    TZELFile document;
    try {
        BuildDefaultProgram(document, settings, PortNumberFromSettings(settings), {2006, 3, 5, 14, 7, 9, 1});
    } catch (const EZELFileTextTooLong&) {
        return;
    }
    uint8_t sum = 0;
    for (int32_t i = 0; i < ZELImageSize; ++i)
        sum ^= document.Data()[i];
    Require(sum == 0, "built program has a wrong checksum");
    Require(TZELFile::CheckLineStructure(document.Data(), document.Size()), "built program is malformed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TSettingsList defaults = SettingsFromText("");
    if (size > MaxInputSize)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const TSettingsList parsed = ParseSettingsText(input);
    CheckLines(parsed);

    const bool complete = parsed.size() == SettingsLineCount;
    const TSettingsList loaded = SettingsFromText(input);
    // Text that reads as multi-byte UTF-8 is taken as an editor's and
    // converted, also when it was written in code page 437 and only looks so.
    const std::string text = input.substr(0, input.find('\0'));
    if (!IsMultiByteUtf8(text))
        Require(loaded == (complete ? parsed : defaults), "loaded settings are neither the file nor the defaults");
    const std::string saved = SettingsText(loaded);
    if (!IsMultiByteUtf8(saved))
        Require(SettingsFromText(saved) == loaded, "saved and reloaded settings differ");
    CheckPortNumber(loaded);
    if (complete)
        CheckBuild(loaded);
    return 0;
}
