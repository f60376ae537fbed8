// Conversions between the single-byte code page 1252 that the game's texts use and UTF-8/UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace grubnik::data {

std::string Cp1252ToUtf8(std::string_view cp1252);
// Characters outside code page 1252 and broken UTF-8 sequences become '?'.
std::string Utf8ToCp1252(std::string_view utf8);
// UTF-16LE code units (2 bytes each) to code page 1252; unmappable characters become '?'.
std::string Utf16LeToCp1252(std::string_view utf16le);
// True when every byte is below 0x80.
bool IsAscii(std::string_view text);

}  // namespace grubnik::data
