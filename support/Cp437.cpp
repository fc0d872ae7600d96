/*
 * Converts between code page 437 bytes and UTF-8 through one 256-entry table indexed by byte.
 * Cp437ToUtf8 and ControlsAsGlyphs look bytes up in the table and encode the result with
 * AppendUtf8. Utf8ToCp437 decodes code points with NextCodePoint and searches the table's upper
 * half for each one. IsMultiByteUtf8 walks the bytes with the stricter ValidSequenceLength.
 * AllWithin gives both byte-to-UTF-8 conversions a fast path that returns the input untouched.
 */
#include "support/Cp437.h"

#include <array>

namespace {

// Indexed by the byte itself. Entries 0x20..0x7E hold their own index, so printable ASCII maps to
// itself.
constexpr std::array<char32_t, 256> kCp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Writes one to three bytes. Code points from 0x10000 up are not handled, and every table entry
// lies below that. Example: 0x00E9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at i; a malformed one yields U+FFFD and one byte.
char32_t NextCodePoint(const std::string& s, std::size_t& i)
{
    // Precondition: i < s.size(). The lead byte is always consumed, so the caller's loop advances
    // even on bad input.
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80)
        return lead;
    // A byte 0x80..0xBF cannot start a sequence (extra = -1). Overlong forms and surrogates are
    // not checked here.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size())
        return 0xFFFD;
    // Keeps the lead byte's payload bits: extra 1 keeps 0x1F, 2 keeps 0x0F, 3 keeps 0x07.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(s[i]);
        // i still points at the offending byte here, so the next call decodes it afresh.
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (next & 0x3F);
        ++i;
    }
    return cp;
}

// Length of the valid UTF-8 sequence at i (1 for ASCII), or 0 when the bytes
// there are not one: a stray continuation byte, a truncated or overlong
// sequence, a surrogate or a code point beyond U+10FFFF.
std::size_t ValidSequenceLength(const std::string& s, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80)
        return 1;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads from 0xF5 up would
    // exceed U+10FFFF, so all of these are rejected at once.
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || i + length > s.size())
        return 0;
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // The smallest code point each length may carry. Example: E0 80 80 decodes to 0, which is
    // below 0x800, so it is rejected as overlong.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < Smallest[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

bool IsMultiByteUtf8(const std::string& bytes)
{
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = ValidSequenceLength(bytes, i);
        if (length == 0)
            return false;
        // Empty or pure-ASCII input returns false. Any invalid sequence returns false at once.
        multiByte = multiByte || length > 1;
        i += length;
    }
    return multiByte;
}

char32_t Cp437ToUnicode(unsigned char code)
{
    return kCp437[code];
}

std::string Utf8ToCp437(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        char byte = '?';
        if (cp < 0x80) {
            byte = static_cast<char>(cp);
        } else {
            // Searches only codes 128..255, so a glyph held at 0x01..0x1F or 0x7F stays '?'.
            // U+FFFD from a malformed sequence also finds no match.
            for (int code = 128; code < 256; ++code)
                if (kCp437[static_cast<std::size_t>(code)] == cp)
                    byte = static_cast<char>(code);
        }
        out += byte;
    }
    return out;
}

namespace {

// True when every byte lies in [low, high]: such texts pass both conversions
// below unchanged, and most do (digits, names).
bool AllWithin(const std::string& text, unsigned char low, unsigned char high)
{
    // Compares as unsigned char so that bytes from 0x80 up are not read as negative.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < low || static_cast<unsigned char>(c) > high)
            return false;
    return true;
}

} // namespace

std::string Cp437ToUtf8(const std::string& bytes)
{
    if (AllWithin(bytes, 0x00, 0x7F))
        return bytes;
    std::string out;
    // Two bytes per input byte is only an initial guess. A glyph at 0x800 or above takes three
    // bytes.
    out.reserve(2 * bytes.size());
    for (unsigned char code : bytes)
        AppendUtf8(out, code < 0x20 || code == 0x7F ? char32_t(code) : kCp437[code]);
    return out;
}

std::string ControlsAsGlyphs(const std::string& utf8)
{
    // Bytes from 0x80 up belong to multi-byte sequences and pass through unchanged. Every control
    // character is a single byte below 0x20 or equal to 0x7F, so a byte-wise scan never splits a
    // sequence.
    if (AllWithin(utf8, 0x20, 0xFF) && utf8.find('\x7F') == std::string::npos)
        return utf8;
    std::string out;
    for (const char c : utf8) {
        const auto code = static_cast<unsigned char>(c);
        // Table entry 0 is itself 0, so NUL is special-cased to a space.
        if (code == 0)
            out += ' ';
        else if (code < 0x20 || code == 0x7F)
            AppendUtf8(out, kCp437[code]);
        else
            out += c;
    }
    return out;
}
