#pragma once

#include <string>

// The controller's character set (code page 437). Texts of the document, the
// controller and the settings file stay bytes; these convert only at the edges.

// Unicode code point of a code page 437 byte (0x00..0x1F as their CP437 glyphs).
char32_t Cp437ToUnicode(unsigned char code);

// UTF-8 text to code page 437 bytes; characters the code page lacks become '?'.
std::string Utf8ToCp437(const std::string& utf8);

// Code page 437 bytes to UTF-8.
std::string Cp437ToUtf8(const std::string& bytes);

// UTF-8 text for a terminal: each control character (0x00..0x1F, 0x7F) as
// its code page 437 glyph, as the screen draws it, so that texts from a
// controller or a program file cannot move the cursor or recolour the
// terminal. NUL shows as a blank.
std::string ControlsAsGlyphs(const std::string& utf8);

// True when bytes are valid UTF-8 holding at least one multi-byte sequence:
// then they are, in all likelihood, text an editor saved as UTF-8 (code page
// 437 text with its umlauts is almost never valid UTF-8 by chance).
bool IsMultiByteUtf8(const std::string& bytes);
