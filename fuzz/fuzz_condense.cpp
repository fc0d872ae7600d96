// CondenseTypeText on any text, and on the type text of an identity block made
// of the input's first 33 bytes. A text that starts with "*" loses its first
// and its sixteenth character. Any other text loses only blanks and at most
// the first "/", "-" and "." each: first blanks while it is longer than 14,
// then each of the three in turn while it still is.
#include "link/ZELLink.h"

#include "fuzz/FuzzSupport.h"

#include <algorithm>

namespace {

// Text types are 16 bytes; anything much longer says nothing new.
constexpr std::size_t MaxInputSize = 64;

void CheckStarred(const std::string& text, const std::string& result)
{
    std::string expected = text;
    if (expected.size() >= 16)
        expected.erase(15, 1);
    expected.erase(0, 1);
    Require(result == expected, "a starred text did not lose its first and sixteenth character");
}

void EraseFirst(std::string& text, char ch)
{
    text.erase(text.find(ch), 1);
}

// Counted rather than repeated: as many of the first blanks as the text is
// longer than 14, then "/", "-" and "." while it still is.
void CheckCondensed(const std::string& text, const std::string& result)
{
    std::string expected = text;
    const auto blanks = static_cast<std::size_t>(std::count(text.begin(), text.end(), ' '));
    for (std::size_t n = std::min(blanks, text.size() > 14 ? text.size() - 14 : 0); n > 0; --n)
        EraseFirst(expected, ' ');
    for (const char ch : {'/', '-', '.'})
        if (expected.size() > 14 && expected.find(ch) != std::string::npos)
            EraseFirst(expected, ch);
    Require(result == expected, "a text was condensed wrongly");
}

void Check(const std::string& text)
{
    const std::string result = CondenseTypeText(text);
    if (text.empty())
        Require(result.empty(), "an empty text did not stay empty");
    else if (text[0] == '*')
        CheckStarred(text, result);
    else
        CheckCondensed(text, result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxInputSize)
        return 0;
    TFuzzInput in(data, size);
    TIdentityBlock identity {};
    in.Fill(identity);
    const std::string type = IdentityTypeText(identity);
    Require(type == std::string(identity.begin() + 1, identity.begin() + 17), "wrong type text");
    Require(IdentitySecondText(identity) == std::string(identity.begin() + 17, identity.end()), "wrong second text");
    Check(type);
    Check(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
