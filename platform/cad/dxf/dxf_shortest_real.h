// The shortest text of a double that reads back to it, exactly as std::to_chars(first,
// last, value) writes it ("0.1", "1e+05", "1.000001e-07"), in about half its time: a
// drawing of tens of megabytes is mostly reals. The digits come from the Ryu method
// (U. Adams, "Ryu: fast float-to-string conversion", PLDI 2018). Values whose text the
// library writes another way are left to it: zeros, non-finite values and integers of
// 2^53 and more that it writes in full.
#pragma once

namespace dxf_shortest_real {

// Room the longest text takes ("-2.2250738585072014e-308").
inline constexpr int kRoom = 25;

// Writes at out, which has room for kRoom bytes; the end of the text.
char* write(char* out, double value);

}  // namespace dxf_shortest_real
