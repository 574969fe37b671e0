// String values of a DXF R2000 file. A value is one line, so control characters are
// caret escaped: a control character becomes '^' and the character 64 above it (a
// line break is "^J") and a '^' of the text becomes "^ ". The file's code page is
// ANSI_1252, so characters outside ASCII travel as "\U+XXXX" (UTF-16 units).
// Files of other programs may also carry "\M+nXXXX": a character of the double-byte
// code page n (dxf_code_page.h). In memory every string is UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Appends the text (UTF-8) to out as a DXF value.
void appendDxfString(std::string& out, std::string_view text);
std::string encodeDxfString(std::string_view text);
// True when appendDxfString would change the text.
bool dxfStringNeedsEncoding(std::string_view text);
// The UTF-8 text of a value. A '^' or '\\' that starts no escape is kept as it is;
// bytes that are not UTF-8 are taken as Windows-1252.
std::string decodeDxfString(std::string_view value);
// True when decodeDxfString would change the value.
bool dxfStringNeedsDecoding(std::string_view value);
// Appends the code point as UTF-8.
void appendUtf8(std::string& out, std::uint32_t cp);
// The length in bytes of the UTF-8 sequence at text[i] (cp its code point); 0 when none
// starts there.
std::size_t decodeUtf8(std::string_view text, std::size_t i, std::uint32_t& cp);
// Appends the character of a Windows-1252 byte as UTF-8.
void appendWindows1252Byte(std::string& out, unsigned char byte);
