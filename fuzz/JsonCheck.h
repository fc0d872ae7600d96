#pragma once

// A strict check of a JSON text (RFC 8259): objects, arrays, strings with
// their escapes and well-formed UTF-8, numbers, true, false and null; and the
// UTF-8 check alone for plain output text.
#include "fuzz/FuzzSupport.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>

class TJsonCheck {
public:
    // True when text is exactly one JSON value with optional blanks around it.
    ZEL_FUZZ_ORACLE static bool IsValid(const std::string& text)
    {
        TJsonCheck check(text);
        return check.Value() && (check.SkipBlanks(), check.FPos == check.FSize);
    }
    // True when text is well-formed UTF-8.
    ZEL_FUZZ_ORACLE static bool IsUtf8(const std::string& text)
    {
        TJsonCheck check(text);
        while (check.FPos < check.FSize)
            if (!check.Utf8Character())
                return false;
        return true;
    }

private:
    // The text's bytes are read through a plain pointer: the check runs on
    // every input, in builds without optimization too.
    explicit TJsonCheck(const std::string& text) : FText(text.data()), FSize(text.size()) {}

    ZEL_FUZZ_ORACLE char Peek() const { return FPos < FSize ? FText[FPos] : '\0'; }
    ZEL_FUZZ_ORACLE bool Take(char ch) { return Peek() == ch && FPos < FSize ? (++FPos, true) : false; }
    ZEL_FUZZ_ORACLE void SkipBlanks()
    {
        for (char ch = Peek(); ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; ch = Peek())
            ++FPos;
    }
    ZEL_FUZZ_ORACLE bool Word(const char* word)
    {
        const std::size_t length = std::strlen(word);
        if (FPos > FSize || FSize - FPos < length || std::memcmp(FText + FPos, word, length) != 0)
            return false;
        FPos += length;
        return true;
    }

    ZEL_FUZZ_ORACLE bool Value()
    {
        SkipBlanks();
        switch (Peek()) {
        case '{':
            return Members('}', true);
        case '[':
            return Members(']', false);
        case '"':
            return String();
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number();
        }
    }

    // The members of an object ("name": value) or the values of an array.
    ZEL_FUZZ_ORACLE bool Members(char close, bool named)
    {
        ++FPos;
        SkipBlanks();
        if (Take(close))
            return true;
        do {
            SkipBlanks();
            if (named && !(String() && (SkipBlanks(), Take(':'))))
                return false;
            if (!Value())
                return false;
            SkipBlanks();
        } while (Take(','));
        return Take(close);
    }

    ZEL_FUZZ_ORACLE bool Digits()
    {
        const std::size_t start = FPos;
        while (Peek() >= '0' && Peek() <= '9')
            ++FPos;
        return FPos > start;
    }

    ZEL_FUZZ_ORACLE bool Number()
    {
        Take('-');
        if (!Take('0') && !Digits())
            return false;
        if (Take('.') && !Digits())
            return false;
        if (Take('e') || Take('E')) {
            if (!Take('+'))
                Take('-');
            return Digits();
        }
        return true;
    }

    ZEL_FUZZ_ORACLE bool String()
    {
        if (!Take('"'))
            return false;
        while (FPos < FSize) {
            const auto byte = static_cast<unsigned char>(FText[FPos]);
            if (byte == '"')
                return ++FPos, true;
            if (byte < 0x20)
                return false;
            if (byte == '\\' ? !Escape() : !Utf8Character())
                return false;
        }
        return false;
    }

    ZEL_FUZZ_ORACLE bool Escape()
    {
        ++FPos;
        const char kind = Peek();
        ++FPos;
        if (kind == 'u') {
            for (int i = 0; i < 4; ++i, ++FPos)
                if (!std::isxdigit(static_cast<unsigned char>(Peek())))
                    return false;
            return true;
        }
        return std::string("\"\\/bfnrt").find(kind) != std::string::npos && kind != '\0';
    }

    // One UTF-8 sequence: no overlong forms, no surrogates, at most U+10FFFF.
    ZEL_FUZZ_ORACLE bool Utf8Character()
    {
        const auto lead = static_cast<unsigned char>(FText[FPos++]);
        if (lead < 0x80)
            return true;
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4)
            return false;
        char32_t code = lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(Peek());
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
            ++FPos;
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        return code >= smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    }

    const char* FText;
    std::size_t FSize;
    std::size_t FPos = 0;
};
