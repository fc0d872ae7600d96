#pragma once

#include <cstdint>
#include <string>

// Decimal text of value, padded on the left with '0' to width; never shortened.
std::string IntToZeroPadded(int32_t value, int width);
void PadLeft(std::string& s, char ch, std::size_t len);
void PadRight(std::string& s, char ch, std::size_t len);
void TrimRightChar(std::string& s, char ch);

// Shortens a path for display to at most width - 1 characters: keeps the file
// name and replaces leading folders with "...". A path that fits is returned
// unchanged. Raises EOSError (EINVAL) for a width outside 1..261.
std::string CompactPath(const std::string& path, int width);

// True for an existing directory; false for anything else, without raising.
bool FolderExists(const std::string& path);
