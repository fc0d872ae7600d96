/*
 * Cuts the texts out of a controller's identity block, shortens a type text toward a 14-character
 * field, and maps a result code to a fixed German message. Bytes 1 to 16 of the block are the type
 * text; byte 17 onward is the second text.
 */
#include "link/ZELLink.h"

#include <array>

std::string IdentityTypeText(const TIdentityBlock& block)
{
    return std::string(block.begin() + 1, block.begin() + 17);
}

std::string IdentitySecondText(const TIdentityBlock& block)
{
    return std::string(block.begin() + 17, block.end());
}

namespace {

constexpr std::size_t TypeFieldLength = 14;

void DeleteFirst(std::string& text, char ch)
{
    const auto position = text.find(ch);
    if (position != std::string::npos)
        text.erase(position, 1);
}

} // namespace

std::string CondenseTypeText(std::string text)
{
    if (text.empty())
        return text;
    // A leading star keeps the text as written, minus the star itself and, when present, the
    // character at index 15.
    if (text[0] == '*') {
        if (text.size() >= 16)
            text.erase(15, 1);
        text.erase(0, 1);
        return text;
    }
    // Spaces go first, one at a time, until 14 characters remain. "AB CD EF GHIJKLM" (16) loses
    // two spaces and becomes "ABCDEF GHIJKLM".
    while (text.size() > TypeFieldLength && text.find(' ') != std::string::npos)
        DeleteFirst(text, ' ');
    // Then at most one slash, one dash and one dot are removed, in that order, each only while the
    // text is still over 14; the result may stay longer.
    for (const char ch : {'/', '-', '.'})
        if (text.size() > TypeFieldLength)
            DeleteFirst(text, ch);
    return text;
}

const std::string& LinkResultText(TResultCode code)
{
    static const std::array<std::string, 9> texts = {
        "Es liegt kein Fehler vor.",
        "Die serielle Schnittstelle konnte nicht geöffnet werden.",
        "Die serielle Schnittstelle konnte nicht geschlossen werden.",
        "Beim Empfangen von Daten ist ein Fehler aufgetreten.",
        "Beim Senden von Daten ist ein Fehler aufgetreten.",
        "Die ZEL ist nicht bereit.",
        "Bei der Kommunikation mit der ZEL ist ein Fehler aufgetreten.",
        "Die ZEL hat den Zugriff verweigert.",
        "Es ist ein interner Fehler aufgetreten.",
    };
    static const std::string unknown = "Es liegt ein interner Fehler vor.";
    const auto number = static_cast<std::size_t>(ResultCodeNumber(code));
    // A number past the table gets the generic text; both are static, so the returned reference
    // stays valid.
    return number < texts.size() ? texts[number] : unknown;
}
