#include "platform/cad/dxf/dxf_number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/cad/dxf/dxf_shortest_real.h"

char* writeDxfReal(char* out, double value) {
  static_assert(kDxfNumberRoom >= dxf_shortest_real::kRoom + 2);
  char* const end = dxf_shortest_real::write(out, value);
  // Other readers want to see a real: "1" becomes "1.0". Only a whole number can be
  // written without a point or an exponent.
  if (!std::isfinite(value) || value != std::trunc(value)) return end;
  for (const char* c = out; c != end; ++c) {
    if (*c == '.' || *c == 'e') return end;
  }
  end[0] = '.';
  end[1] = '0';
  return end + 2;
}

char* writeDxfInteger(char* out, std::int64_t value) { return std::to_chars(out, out + kDxfNumberRoom, value).ptr; }

void appendDxfReal(std::string& out, double value) {
  char buffer[kDxfNumberRoom];
  out.append(buffer, writeDxfReal(buffer, value));
}

std::string dxfRealText(double value) {
  std::string out;
  appendDxfReal(out, value);
  return out;
}

void appendDxfInteger(std::string& out, std::int64_t value) {
  char buffer[kDxfNumberRoom];
  out.append(buffer, writeDxfInteger(buffer, value));
}

bool parseDxfReal(std::string_view text, double& value) {
  text = trimDxfBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "nan" and "inf" read as numbers, but no drawing holds them.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool parseDxfInteger(std::string_view text, std::int64_t& value) {
  text = trimDxfBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size()) return true;
  double real = 0.0;
  if (!parseDxfReal(text, real) || real != std::floor(real) || std::fabs(real) > 9.0e18) return false;
  value = static_cast<std::int64_t>(real);
  return true;
}

bool parseDxfHex(std::string_view text, std::uint64_t& value) {
  text = trimDxfBlanks(text);
  if (text.empty() || text.size() > 16) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return ec == std::errc() && end == text.data() + text.size();
}
