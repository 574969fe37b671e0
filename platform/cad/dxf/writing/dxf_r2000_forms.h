// What DXF R2000 (AC1015) cannot hold of what a drawing read from a newer file keeps:
// records that came with later versions, groups added to records later, and the
// length limit of names and values.
#pragma once

#include <string_view>

// Records (entities and objects) that first appeared in a file version after R2000.
bool isNewerThanR2000Record(std::string_view dxfName);

// The property of a group code added after R2000 (true colour, colour name,
// transparency), or null for a code R2000 has.
const char* newerThanR2000Group(int code);

// Names and string values hold at most this many characters in R2000.
constexpr std::size_t kR2000MaxStringCharacters = 255;

// Characters (code points) of a UTF-8 text.
std::size_t utf8Characters(std::string_view text);
