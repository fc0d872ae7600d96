/*
 * Reads and writes the settings file as a list of lines. Loading cuts the file's bytes at a NUL,
 * turns UTF-8 into code page 437 and splits the text into lines. Any list whose length is not
 * SettingsLineCount is replaced by the defaults, so a missing, unreadable or too-large file gives
 * the defaults. Saving ends each line with CR LF and writes the file atomically. The save
 * functions return German error text, or nothing on success.
 */
#include "Settings.h"

#include "AtomicFile.h"
#include "Cp437.h"
#include "FilePath.h"
#include "Installation.h"
#include "Paths.h"
#include "RegularFile.h"
#include "Utils.h"

#include <array>
#include <charconv>

namespace {

// The telephone and fax numbers are placeholders; the installation puts its own
// into its settings file.
const std::array<const char*, SettingsLineCount> DefaultSettings = {
    "KESTRAND-Elektronik     Tel: 0123 45678     Fax: 0123 45679",
    "Eingang      IXX",
    "Ausgang      OXX",
    "Merker      M0XX",
    "Ind. LCD-Anzeige",
    "D1-SMS-Nachricht",
    "Druckersteuerung",
    " 1.Wert < 2.Wert",
    " 1.Wert > 2.Wert",
    "Z\x84hlrichtung C16",
    "Z\x84hl/Alarmeing.X",
    "Funktionstaste X",
    "LED-Anzeige(OXX)",
    "Relaisausgang 33",
    "LED-Anzeigen ein",
    "Textfolgeanzeige",
    "Ablauf-Steuerung",
    "Einschalt-Impuls",
    "Blinktaktausgang",
    "Textmerker   FXX",
    "Z\x84hler       CXX",
    "Zeit         TXX",
    "Konstante    KXX",
    "Konstante   KCXX",
    "Konstante   KTXX",
    "keine Operation!",
    "Lade feste Eins!",
    "positive Flanke!",
    "negative Flanke!",
    "Verzweige wenn 1",
    "Verzweige wenn 0",
    "Sprung,unbedingt",
    "--SoMoDiMiDoFrSa",
    "ANZEIGETEXT(FXX)",
    "EDIT  KXX: XXXXX",
    "EDIT KCXX: XXXXX",
    "EDIT KTXX:XXXX.X",
    "SPS von KESTRAND",
    "",
    "",
    "",
    "",
    "1",
    "Y",
    "70",
    "F",
    "1",
    "O",
    "ATE0Q0V0X0",
    "ATDT0,012345678",
    "+++ATH0",
};

// A valid settings file holds a few kilobytes; anything far larger is not one.
constexpr std::size_t SettingsFileSizeLimit = 1024 * 1024;

// A settings file saved by an editor as UTF-8 becomes the code page 437 bytes
// it means; an editor's byte order mark goes. A NUL ends the text, so what
// follows it has no say in the encoding either.
std::string SettingsBytes(const std::string& fileBytes)
{
    const std::string text = fileBytes.substr(0, fileBytes.find('\0'));
    if (!IsMultiByteUtf8(text))
        return text;
    const std::string bom = "\xEF\xBB\xBF";
    // The mark is removed only at the very start, because rfind from position 0 is a prefix test.
    return Utf8ToCp437(text.rfind(bom, 0) == 0 ? text.substr(bom.size()) : text);
}

} // namespace

std::string SettingsFileName()
{
    return InstallationFolder() + "ZEL9PROG.INI";
}

TSettingsList ParseSettingsText(const std::string& bytes)
{
    TSettingsList lines;
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::size_t start = 0;
    // A break is CR, LF or CR LF, so a CR LF CR LF b gives a, an empty line and b. A break at the
    // very end adds no empty line, which lets a list written by SettingsText read back with the
    // same count. Empty text gives no lines.
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

TSettingsList SettingsFromText(const std::string& bytes)
{
    TSettingsList settings = ParseSettingsText(SettingsBytes(bytes));
    // One line too many or too few drops the whole file in favour of the defaults, not just the
    // missing lines.
    if (settings.size() != SettingsLineCount)
        ApplyDefaultSettings(settings);
    return settings;
}

TSettingsList LoadSettings(const std::string& fileName)
{
    const TFileRead read = ReadRegularFile(fileName, SettingsFileSizeLimit);
    // Every read result other than Ok, including a file over the size limit, becomes empty text
    // and so the defaults.
    return SettingsFromText(read.Result == TFileReadResult::Ok ? read.Bytes : std::string());
}

void ApplyDefaultSettings(TSettingsList& settings)
{
    settings.assign(DefaultSettings.begin(), DefaultSettings.end());
}

std::string SettingsText(const TSettingsList& settings)
{
    std::string bytes;
    for (const std::string& line : settings)
        bytes += line + "\r\n";
    return bytes;
}

std::optional<std::string> SaveSettings(const TSettingsList& settings, const std::string& fileName)
{
    const std::string bytes = SettingsText(settings);
    const TFileWrite written = AtomicWriteFile(fileName, bytes.data(), bytes.size());
    if (written.Result == TAtomicWriteResult::Ok)
        return std::nullopt;
    return "Die Einstellungsdatei " + fileName + " lässt sich nicht schreiben: " + written.Reason;
}

std::optional<std::string> SaveInstallationSettings(const TSettingsList& settings)
{
    // A folder that cannot be created ends the save with its own message, and no file is written.
    if (std::optional<std::string> failure = CreateSettingsFolder(InstallationFolder()))
        return failure;
    return SaveSettings(settings, SettingsFileName());
}

std::string InitDataFolder(const TSettingsList& settings, const std::string& defaultFolder)
{
    // at throws std::out_of_range on a list too short for the data-folder line.
    const std::string folder = WithDelimiter(settings.at(SettingsLineDataFolder));
    return !folder.empty() && FolderExists(folder) ? folder : defaultFolder;
}

std::optional<int32_t> ParseSettingsInteger(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    // first is not npos here, so the last non-space lies at or after it. Only spaces are trimmed,
    // so a tab makes the text invalid.
    std::string number = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    const bool hasSign = number[0] == '+' || number[0] == '-';
    if (number.size() == (hasSign ? 1U : 0U) ||
        number.find_first_not_of("0123456789", hasSign ? 1 : 0) != std::string::npos)
        return std::nullopt;
    // std::from_chars accepts a leading minus but not a plus, so the plus is removed after the
    // digit check: "  +42 " becomes "42" and gives 42, while "-" alone or "+-5" was already
    // refused.
    if (number[0] == '+')
        number.erase(0, 1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value outside int32_t, such as "99999999999", gives result_out_of_range and so no value.
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

int32_t PortNumberFromSettings(const TSettingsList& settings)
{
    // Text that does not parse, such as an empty line, gives port 1; any integer that parses is
    // returned as it is.
    return ParseSettingsInteger(settings.at(SettingsLinePortNumber)).value_or(1);
}

std::string SettingsLineTooLongText(int line, const std::string& field)
{
    // line is the zero-based index, so index 38 is written as "Zeile 39".
    return "ZEL9PROG.INI, Zeile " + std::to_string(line + 1) + ": zu lang für das Feld " + field;
}
