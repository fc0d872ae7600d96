/*
 * Reads, checks, defaults and saves the list of settings lines kept in the installation's settings
 * file. SettingsFileFromBytes returns the default lines marked Unsound, with a fault text, for an
 * empty file, a NUL byte or a wrong line count. Otherwise it marks the file Own when writing its
 * lines back would give exactly its bytes, and Other when it would not. SaveSettingsAtExit uses
 * that form: Own files are rewritten on each call, while other files are written only when changed
 * and only after a backup copy succeeds. Helpers read single lines by their number counted from 1
 * and parse integers such as the port number.
 */
#include "document/Settings.h"

#include "support/AtomicFile.h"
#include "support/Cp437.h"
#include "support/FilePath.h"
#include "support/Installation.h"
#include "support/Paths.h"
#include "support/RegularFile.h"
#include "support/Utils.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <system_error>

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
// it means; an editor's byte order mark goes.
std::string SettingsBytes(const std::string& text)
{
    // Unless IsMultiByteUtf8 accepts the text, the bytes stay as they are. Only then is a leading
    // byte order mark dropped and the rest converted.
    if (!IsMultiByteUtf8(text))
        return text;
    const std::string bom = "\xEF\xBB\xBF";
    // rfind(bom, 0) == 0 tests only for a prefix.
    return Utf8ToCp437(text.rfind(bom, 0) == 0 ? text.substr(bom.size()) : text);
}

TSettingsFile Unsound(const std::string& fault)
{
    // A failed read still yields the full list of default lines, so a caller can go on with
    // defaults and show the fault.
    TSettingsFile file {{}, TSettingsForm::Unsound, fault};
    ApplyDefaultSettings(file.Lines);
    return file;
}

TSettingsFile UnsoundLine(const std::string& fileName, std::size_t line, const std::string& what)
{
    return Unsound(SettingsLineFault(fileName, line, what));
}

// The line, counted from 1, in which the text before it ends.
std::size_t LineAtEnd(const std::string& before)
{
    // ParseSettingsText counts finished lines and a trailing unfinished one; after a line break,
    // or in empty text, the next line is the one reached. So "a\r\nb" gives 2, "a\r\n" gives 2 and
    // "" gives 1.
    const bool atLineStart = before.empty() || before.back() == '\r' || before.back() == '\n';
    return ParseSettingsText(before).size() + (atLineStart ? 1 : 0);
}

std::string LineCountText(std::size_t count)
{
    return "(" + std::to_string(count) + (count == 1 ? " Zeile" : " Zeilen") + " statt " +
           std::to_string(SettingsLineCount) + ")";
}

// A file, a link or anything else stands at the name.
bool EntryExists(const std::string& fileName)
{
    std::error_code error;
    // symlink_status does not follow links, so a broken link counts as present. An error other
    // than absence gives file_type::none and so also counts as present.
    return std::filesystem::symlink_status(FilePath(fileName), error).type() != std::filesystem::file_type::not_found;
}

// Copies the settings file, as it stands now, to fileName + ".bak". Nothing
// to keep when it has gone meanwhile.
std::optional<std::string> KeepBackup(const std::string& fileName)
{
    const std::string backup = fileName + ".bak";
    // The backup is written atomically from a fresh read, so it holds the file as it stands at
    // save time.
    const TFileRead read = ReadRegularFile(fileName, SettingsFileSizeLimit);
    std::string reason = read.Reason;
    if (read.Result == TFileReadResult::Ok) {
        const TFileWrite written = AtomicWriteFile(backup, read.Bytes.data(), read.Bytes.size());
        if (written.Result == TAtomicWriteResult::Ok)
            return std::nullopt;
        reason = written.Reason;
    } else if (!EntryExists(fileName)) {
        return std::nullopt;
    }
    return "Die Einstellungsdatei " + fileName + " bleibt, wie sie ist, denn " + backup +
           " lässt sich nicht anlegen: " + reason;
}

} // namespace

std::string SettingsFileName()
{
    return InstallationFolder() + "ZEL9PROG.INI";
}

TSettingsList ParseSettingsText(const std::string& bytes)
{
    TSettingsList lines;
    // Everything from the first NUL byte on is ignored.
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::size_t start = 0;
    while (start < text.size()) {
        // CR, LF and CR LF each end a line. A final line without a break still counts, and a
        // trailing break adds no empty line, so "a\r\n\nb" gives "a", an empty line and "b".
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // A CR directly followed by an LF counts as one break.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

TSettingsFile SettingsFileFromBytes(const std::string& bytes, const std::string& fileName)
{
    if (bytes.empty())
        return Unsound("Die Einstellungsdatei " + fileName + " ist leer");
    // A NUL byte is reported with the line it sits in, found by counting the lines of the bytes
    // before it.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos)
        return UnsoundLine(fileName, LineAtEnd(bytes.substr(0, nul)), "enthält ein Nullbyte");
    TSettingsList lines = ParseSettingsText(SettingsBytes(bytes));
    // One empty line after the last, as an editor leaves it easily, says nothing.
    if (lines.size() == SettingsLineCount + 1 && lines.back().empty())
        lines.pop_back();
    if (lines.size() > SettingsLineCount)
        return UnsoundLine(fileName, SettingsLineCount + 1, "zu viel " + LineCountText(lines.size()));
    if (lines.size() < SettingsLineCount)
        return UnsoundLine(fileName, lines.size() + 1, "fehlt " + LineCountText(lines.size()));
    // Own means SettingsText of the parsed lines gives the very same bytes: CR LF after every
    // line, the last included, and no UTF-8 conversion. LF-only breaks, a missing final break, a
    // dropped trailing empty line or converted UTF-8 all make the file Other.
    const TSettingsForm form = bytes == SettingsText(lines) ? TSettingsForm::Own : TSettingsForm::Other;
    return {std::move(lines), form, {}};
}

TSettingsFile ReadSettingsFile(const std::string& fileName)
{
    const TFileRead read = ReadRegularFile(fileName, SettingsFileSizeLimit);
    if (read.Result == TFileReadResult::Ok)
        return SettingsFileFromBytes(read.Bytes, fileName);
    // A missing file is no fault. Its defaults count as Own, so they are written at exit.
    if (EntryExists(fileName))
        return Unsound("Die Einstellungsdatei " + fileName + " lässt sich nicht lesen: " + read.Reason);
    TSettingsFile none {{}, TSettingsForm::Own, {}};
    ApplyDefaultSettings(none.Lines);
    return none;
}

void ApplyDefaultSettings(TSettingsList& settings)
{
    // Replaces any existing lines with exactly the default list.
    settings.assign(DefaultSettings.begin(), DefaultSettings.end());
}

std::string SettingsText(const TSettingsList& settings)
{
    std::string bytes;
    // Every line, the last included, ends with CR LF, and an empty list gives an empty string.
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
    // A failure from CreateSettingsFolder stops the save and is returned as it is.
    if (std::optional<std::string> failure = CreateSettingsFolder(InstallationFolder()))
        return failure;
    return SaveSettings(settings, SettingsFileName());
}

std::optional<std::string> SaveSettingsAtExit(TSettingsForm found, const TSettingsList& settings, bool changed)
{
    // Own files are rewritten on every exit, changed or not. Other and Unsound files are touched
    // only when something changed, and then only after KeepBackup has copied them to .bak.
    if (found == TSettingsForm::Own)
        return SaveInstallationSettings(settings);
    if (!changed)
        return std::nullopt;
    if (std::optional<std::string> failure = KeepBackup(SettingsFileName()))
        return failure;
    return SaveSettings(settings, SettingsFileName());
}

const std::string& SettingsLine(const TSettingsList& settings, int line)
{
    // Lines are counted from 1, so at() raises std::out_of_range for 0 or for a number past the
    // end.
    return settings.at(static_cast<std::size_t>(line - 1));
}

std::string& SettingsLine(TSettingsList& settings, int line)
{
    return settings.at(static_cast<std::size_t>(line - 1));
}

std::string InitDataFolder(const TSettingsList& settings, const std::string& defaultFolder)
{
    const std::string folder = WithDelimiter(SettingsLine(settings, DataFolderLine));
    // Falls back to defaultFolder when the folder text is empty or FolderExists rejects it.
    return !folder.empty() && FolderExists(folder) ? folder : defaultFolder;
}

std::optional<int32_t> ParseSettingsInteger(const std::string& text)
{
    // Blanks around the number are allowed, blanks inside it are not, and one optional sign may
    // lead. So " +42 " gives 42, while "4 2", "+" and an all-blank line give no number.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    std::string number = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    const bool hasSign = number[0] == '+' || number[0] == '-';
    if (number.size() == (hasSign ? 1U : 0U) ||
        number.find_first_not_of("0123456789", hasSign ? 1 : 0) != std::string::npos)
        return std::nullopt;
    // from_chars accepts a leading minus but not a plus, so the plus is removed first.
    if (number[0] == '+')
        number.erase(0, 1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value outside int32_t gives errc::result_out_of_range and therefore no number.
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

int32_t PortNumberFromSettings(const TSettingsList& settings)
{
    // An unparsable port line falls back to port 1; zero and negative numbers are returned as they
    // are.
    return ParseSettingsInteger(SettingsLine(settings, PortNumberLine)).value_or(1);
}

std::string SettingsLineTooLongText(int line, const std::string& field)
{
    // Always names the installation's settings file.
    return SettingsLineFault(SettingsFileName(), static_cast<std::size_t>(line), "zu lang für das Feld " + field);
}

std::string SettingsLineFault(const std::string& fileName, std::size_t line, const std::string& what)
{
    return "Die Einstellungsdatei " + fileName + ", Zeile " + std::to_string(line) + ": " + what;
}

std::optional<std::string> PortNumberFault(const TSettingsList& settings, const std::string& fileName)
{
    const std::string& text = SettingsLine(settings, PortNumberLine);
    const std::optional<int32_t> number = ParseSettingsInteger(text);
    // Only integers of 1 or more are accepted. A faulty text is shown converted to UTF-8, in
    // quotes.
    if (number && *number >= 1)
        return std::nullopt;
    return SettingsLineFault(fileName, PortNumberLine,
                             "\"" + Cp437ToUtf8(text) + "\" ist keine Portnummer (1 oder mehr)");
}
