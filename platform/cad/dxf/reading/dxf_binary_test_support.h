// Binary DXF made byte by byte for the tests, as the format's description has it:
// the sentinel, then each group's code (one byte before R13, 255 and two more for the
// larger codes; two bytes from R13 on, little-endian) and its value in the form its
// code's kind takes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cad/db/db_enums.h"

namespace dxf_test {

class BinaryDxf {
 public:
  explicit BinaryDxf(bool r12 = false) : r12_(r12) { bytes_.assign("AutoCAD Binary DXF\r\n\x1a\0", 22); }

  // The offset the next group starts at.
  std::size_t offset() const { return bytes_.size(); }
  const std::string& bytes() const { return bytes_; }

  BinaryDxf& code(int code) {
    if (r12_ && code >= 255) {
      bytes_ += '\xff';
      little(static_cast<std::uint16_t>(code), 2);
    } else if (r12_) {
      bytes_ += static_cast<char>(code);
    } else {
      little(static_cast<std::uint16_t>(code), 2);
    }
    return *this;
  }
  BinaryDxf& string(int groupCode, std::string_view value) {
    code(groupCode);
    bytes_.append(value);
    bytes_ += '\0';
    return *this;
  }
  BinaryDxf& real(int groupCode, double value) {
    code(groupCode);
    std::uint64_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    little(raw, 8);
    return *this;
  }
  BinaryDxf& integer(int groupCode, std::int64_t value, int width) {
    code(groupCode);
    little(static_cast<std::uint64_t>(value), width);
    return *this;
  }
  BinaryDxf& chunk(int groupCode, const std::string& data) {
    code(groupCode);
    bytes_ += static_cast<char>(data.size());
    bytes_ += data;
    return *this;
  }
  // A group given as text DXF holds it, in the form its code's kind takes.
  BinaryDxf& group(int groupCode, const std::string& value) {
    switch (AcDb::dxfValueKind(groupCode)) {
      case AcDb::kDxfValueReal:
      case AcDb::kDxfValuePoint:
        return real(groupCode, std::stod(value));
      case AcDb::kDxfValueInt16:
        return integer(groupCode, std::stoll(value), 2);
      case AcDb::kDxfValueInt32:
        return integer(groupCode, std::stoll(value), 4);
      case AcDb::kDxfValueInt64:
        return integer(groupCode, std::stoll(value), 8);
      case AcDb::kDxfValueBool:
        return integer(groupCode, std::stoll(value), 1);
      case AcDb::kDxfValueBinary: {
        std::string data;
        for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
          data += static_cast<char>(std::stoi(value.substr(i, 2), nullptr, 16));
        }
        return chunk(groupCode, data);
      }
      default:
        return string(groupCode, value);
    }
  }

 private:
  void little(std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
  }

  bool r12_;
  std::string bytes_;
};

// The binary form of a text DXF file (groups as dxf_test::groupsOf gives them).
inline std::string binaryOf(const std::vector<std::pair<int, std::string>>& groups, bool r12 = false) {
  BinaryDxf binary(r12);
  for (const auto& [code, value] : groups) {
    if (code != 999) binary.group(code, value);  // binary files hold no comments
  }
  return binary.bytes();
}

}  // namespace dxf_test
