// Bytes as the settings file, in memory: the line split (no line holds a
// break or NUL, and the lines written back split the same), the 51 lines
// taken or the defaults with a fault, a save that reloads to the same list in
// the program's own form, the port number line, and for lines taken a
// default program built from them.
#include "document/DefaultProgram.h"
#include "support/Cp437.h"

#include "fuzz/FuzzSupport.h"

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
    const std::string& line = SettingsLine(settings, PortNumberLine);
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

// The lines taken from text that is not converted: 51, also before one
// empty line; nullopt for any other count.
std::optional<TSettingsList> Taken(TSettingsList parsed)
{
    if (parsed.size() == SettingsLineCount + 1 && parsed.back().empty())
        parsed.pop_back();
    if (parsed.size() != SettingsLineCount)
        return std::nullopt;
    return parsed;
}

void CheckLoaded(const std::string& input, const TSettingsFile& loaded, const TSettingsList& parsed)
{
    static const TSettingsList defaults = SettingsFileFromBytes("", "ZEL9PROG.INI").Lines;
    const bool unsound = loaded.Form == TSettingsForm::Unsound;
    Require(unsound == !loaded.Fault.empty(), "a fault without an unsound file, or none with one");
    Require(!unsound || loaded.Lines == defaults, "an unsound file does not give the defaults");
    Require(loaded.Form != TSettingsForm::Own || SettingsText(loaded.Lines) == input,
            "a file in the program's own form would be written differently");
    // Text that reads as multi-byte UTF-8 is taken as an editor's and
    // converted, also when it was written in code page 437 and only looks so.
    if (input.empty() || input.find('\0') != std::string::npos) {
        Require(unsound, "an empty file or one with a NUL is taken");
    } else if (!IsMultiByteUtf8(input)) {
        const std::optional<TSettingsList> taken = Taken(parsed);
        Require(taken ? loaded.Lines == *taken && !unsound : unsound,
                "loaded settings are neither the file's lines nor the defaults");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxInputSize)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const TSettingsList parsed = ParseSettingsText(input);
    CheckLines(parsed);

    const TSettingsFile loaded = SettingsFileFromBytes(input, "ZEL9PROG.INI");
    Require(loaded.Lines.size() == SettingsLineCount, "settings without 51 lines");
    CheckLoaded(input, loaded, parsed);
    const std::string saved = SettingsText(loaded.Lines);
    if (!IsMultiByteUtf8(saved)) {
        const TSettingsFile reloaded = SettingsFileFromBytes(saved, "ZEL9PROG.INI");
        Require(reloaded.Lines == loaded.Lines && reloaded.Form == TSettingsForm::Own,
                "saved and reloaded settings differ");
    }
    CheckPortNumber(loaded.Lines);
    if (loaded.Form != TSettingsForm::Unsound)
        CheckBuild(loaded.Lines);
    return 0;
}
