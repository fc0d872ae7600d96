#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The installation's settings: 51 lines of code page 437 bytes, kept in the
// installation folder in "ZEL9PROG.INI". A line's number is the one an editor
// shows, from 1, in the code as in every message and help text; the list
// holds line n at index n - 1 (SettingsLine).
using TSettingsList = std::vector<std::string>;
constexpr int SettingsLineCount = 51;

// Settings lines with a meaning outside the default program builder.
constexpr int DataFolderLine = 39;
constexpr int PortNumberLine = 47;

// Line `line` (1 to 51) of the list.
const std::string& SettingsLine(const TSettingsList& settings, int line);
std::string& SettingsLine(TSettingsList& settings, int line);

// InstallationFolder() followed by "ZEL9PROG.INI".
std::string SettingsFileName();

// Splits file bytes into lines: a line ends at CR LF, a lone CR or a lone LF; a
// line break at the very end adds no further line; a NUL byte ends the text.
TSettingsList ParseSettingsText(const std::string& bytes);

// How the settings file was found at start, which decides what exit does
// with it.
enum class TSettingsForm {
    Own,     // none yet, or exactly the bytes SettingsText gives: written at every exit
    Other,   // the same 51 lines in another form (other line ends, no break after the
             // last line, one empty line after it, UTF-8): left as it is until a
             // setting changes
    Unsound, // not taken (Fault says why); the defaults stand in for it, and it
             // is left as it is until a setting changes
};

struct TSettingsFile {
    TSettingsList Lines; // always 51: the file's, or the defaults
    TSettingsForm Form;
    std::string Fault; // Unsound: what is wrong, naming the file and the line
};

// The settings in file bytes: their lines when there are 51, also followed by
// one empty line; otherwise, or with a NUL byte anywhere, the defaults and
// the fault. A file that is valid UTF-8 with non-ASCII characters (as an
// editor saves it) is taken as the code page 437 text it shows.
TSettingsFile SettingsFileFromBytes(const std::string& bytes, const std::string& fileName);
// The settings file read as SettingsFileFromBytes does. A missing file gives
// the defaults in the Own form; one that cannot be read, or is not a regular
// file of sensible size, is Unsound. Never writes anything.
TSettingsFile ReadSettingsFile(const std::string& fileName);

// Replaces the whole list with the 51 default lines.
void ApplyDefaultSettings(TSettingsList& settings);

// The file bytes of a list: every line, the last one included, ends with CR LF.
std::string SettingsText(const TSettingsList& settings);
// Replaces the file as a whole with SettingsText; a failure leaves the file
// as it was and gives a message naming the file and the system's reason.
std::optional<std::string> SaveSettings(const TSettingsList& settings, const std::string& fileName);
// SaveSettings into SettingsFileName(), making the installation folder first
// when missing (its first use); a message naming what failed and why.
std::optional<std::string> SaveInstallationSettings(const TSettingsList& settings);
// The settings at exit, into SettingsFileName(): as SaveInstallationSettings
// when the file was found in the Own form; any other only when changed (the
// user chose another port or data folder), and then the old file is first
// kept as "ZEL9PROG.INI.bak" (replacing an older one). Nothing is replaced
// when that copy cannot be made; the message says why.
std::optional<std::string> SaveSettingsAtExit(TSettingsForm found, const TSettingsList& settings, bool changed);

// The data folder, ending with "/": settings line 39 when it names an existing
// folder, otherwise defaultFolder (the installation's default data folder).
std::string InitDataFolder(const TSettingsList& settings, const std::string& defaultFolder);

// A decimal integer with optional blanks around it and an optional sign, as
// the settings file holds numbers; nullopt for anything else or beyond 32 bits.
std::optional<int32_t> ParseSettingsInteger(const std::string& text);

// What is wrong with a line of the settings file: "Die Einstellungsdatei
// FILE, Zeile N: what".
std::string SettingsLineFault(const std::string& fileName, std::size_t line, const std::string& what);

// The second line of the message for settings line `line` too long for its
// field: SettingsLineFault of SettingsFileName() naming the field.
std::string SettingsLineTooLongText(int line, const std::string& field);

// SettingsLineFault for settings line 47 when it holds no port number of 1 or
// more; nullopt when it does.
std::optional<std::string> PortNumberFault(const TSettingsList& settings, const std::string& fileName);

// Settings line 47 as a decimal integer (blanks around it, an optional sign);
// 1 when it is not a number within 32 bits.
int32_t PortNumberFromSettings(const TSettingsList& settings);
