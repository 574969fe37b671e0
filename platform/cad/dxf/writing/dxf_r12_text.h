// String values of a DXF R12 file: its code page is ANSI_1252, so the characters of
// Windows-1252 travel as their bytes and the rest as "\U+XXXX" escapes, control
// characters caret escaped as in every version.
#pragma once

#include <string>
#include <string_view>

// The value to write for a text held as UTF-8.
std::string encodeR12String(std::string_view text);
