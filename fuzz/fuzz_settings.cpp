// Arbitrary bytes as a settings file: the line split on the bytes themselves,
// loading them from a real file (51 lines or the defaults), a save and reload
// that must give the same list, and a default program built from them.
#include "DefaultProgram.h"

#include "FuzzSupport.h"

#include <string>

namespace {

void CheckLines(const TSettingsList& lines)
{
    std::string joined;
    for (const std::string& line : lines) {
        Require(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, "a line holds a break or NUL");
        joined += line + "\r\n";
    }
    Require(ParseSettingsText(joined) == lines, "joined lines split differently");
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
    static const TScratchFolder folder;
    static const TSettingsList defaults = [] {
        TSettingsList list;
        ApplyDefaultSettings(list);
        return list;
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const TSettingsList parsed = ParseSettingsText(input);
    CheckLines(parsed);

    WriteFile(folder.Path("ZEL9PROG.INI"), input.data(), input.size());
    const TSettingsList loaded = LoadSettings(folder.Path("ZEL9PROG.INI"));
    Require(loaded.size() == SettingsLineCount, "loaded settings do not have 51 lines");
    Require(loaded == (parsed.size() == SettingsLineCount ? parsed : defaults), "loaded settings are neither file nor defaults");

    SaveSettings(loaded, folder.Path("saved.INI"));
    Require(LoadSettings(folder.Path("saved.INI")) == loaded, "saved and reloaded settings differ");
    CheckBuild(loaded);
    return 0;
}
