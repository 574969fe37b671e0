#include "platform/cad/dxf/writing/dxf_r12_text.h"

#include <cstdint>

#include "platform/cad/dxf/dxf_string_codec.h"

namespace {

// The Windows-1252 byte of a UTF-16 unit, or 0 when the code page has none.
unsigned char windows1252Byte(std::uint32_t unit) {
  if (unit >= 0xA0 && unit <= 0xFF) return static_cast<unsigned char>(unit);
  static const std::uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] != 0 && kHigh[i] == unit) return static_cast<unsigned char>(0x80 + i);
  }
  return 0;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The unit of a "\U+XXXX" the R2000 encoding wrote at value[i], or -1.
long escapeAt(const std::string& value, std::size_t i) {
  if (value.compare(i, 3, "\\U+") != 0 || i + 7 > value.size()) return -1;
  long unit = 0;
  for (std::size_t k = i + 3; k < i + 7; ++k) {
    const int digit = hexDigit(value[k]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

}  // namespace

std::string encodeR12String(std::string_view text) {
  // The R2000 encoding escapes everything outside ASCII; those of the code page become bytes.
  const std::string escaped = encodeDxfString(text);
  if (escaped.find('\\') == std::string::npos) return escaped;
  std::string out;
  out.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const long unit = escaped[i] == '\\' ? escapeAt(escaped, i) : -1;
    const unsigned char byte = unit >= 0 ? windows1252Byte(static_cast<std::uint32_t>(unit)) : 0;
    if (byte != 0) {
      out += static_cast<char>(byte);
      i += 6;
    } else {
      out += escaped[i];
    }
  }
  return out;
}
