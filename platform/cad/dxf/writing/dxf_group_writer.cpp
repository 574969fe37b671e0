#include "platform/cad/dxf/writing/dxf_group_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/cad/db/filing/dxf_item_filer.h"
#include "platform/cad/dxf/dxf_number_text.h"
#include "platform/cad/dxf/dxf_string_codec.h"
#include "platform/cad/dxf/writing/dxf_text_sink.h"

namespace {

// A code line and the line break of its value.
constexpr std::size_t kCodeRoom = 16;

struct CodeLine {
  char text[7];
  std::uint8_t size;
};

// The code lines of every group code a file holds, made once.
const std::array<CodeLine, 1072>& codeLines() {
  static const std::array<CodeLine, 1072> lines = [] {
    std::array<CodeLine, 1072> made{};
    for (int code = 0; code < static_cast<int>(made.size()); ++code) {
      CodeLine& line = made[static_cast<std::size_t>(code)];
      char digits[8];
      const auto count = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, code).ptr - digits);
      const std::size_t pad = count < 3 ? 3 - count : 0;
      std::memset(line.text, ' ', pad);
      std::memcpy(line.text + pad, digits, count);
      line.text[pad + count] = '\n';
      line.size = static_cast<std::uint8_t>(pad + count + 1);
    }
    return made;
  }();
  return lines;
}

char* writeCode(char* at, int code) {
  if (code >= 0 && code < 1072) {
    const CodeLine& line = codeLines()[static_cast<std::size_t>(code)];
    std::memcpy(at, line.text, sizeof line.text);
    return at + line.size;
  }
  char* end = std::to_chars(at, at + 12, code).ptr;
  *end = '\n';
  return end + 1;
}

}  // namespace

bool DxfGroupWriter::drain(std::size_t bytes) {
  if (text_.failed()) return false;
  if (sink_ == nullptr || text_.size() < bytes) return true;
  sink_->put(text_.view());
  text_.clear();
  return true;
}

char* DxfGroupWriter::startGroup(int code, std::size_t valueBytes) {
  char* at = text_.spare(kCodeRoom + valueBytes);
  return at != nullptr ? writeCode(at, code) : nullptr;
}

void DxfGroupWriter::endGroup(char* end) {
  *end++ = '\n';
  text_.grow(static_cast<std::size_t>(end - (text_.data() + text_.size())));
}

void DxfGroupWriter::string(int groupCode, std::string_view value) {
  if (!dxfStringNeedsEncoding(value)) {
    plain(groupCode, value);
    return;
  }
  plain(groupCode, encodeDxfString(value));
}

void DxfGroupWriter::plain(int groupCode, std::string_view value) {
  char* at = startGroup(groupCode, value.size());
  if (at == nullptr) return;
  if (!value.empty()) std::memcpy(at, value.data(), value.size());
  endGroup(at + value.size());
}

void DxfGroupWriter::noteReal(int groupCode, double value) {
  if (!std::isfinite(value) && nonFiniteCode_ == 0) nonFiniteCode_ = groupCode != 0 ? groupCode : -1;
}

char* DxfGroupWriter::writeReal(char* at, int groupCode, double value) {
  noteReal(groupCode, value);
  at = writeDxfReal(writeCode(at, groupCode), value);
  *at = '\n';
  return at + 1;
}

void DxfGroupWriter::real(int groupCode, double value) {
  char* at = text_.spare(kCodeRoom + kDxfNumberRoom);
  if (at == nullptr) return;
  text_.grow(static_cast<std::size_t>(writeReal(at, groupCode, value) - at));
}

void DxfGroupWriter::integer(int groupCode, std::int64_t value) {
  char* at = startGroup(groupCode, kDxfNumberRoom);
  if (at != nullptr) endGroup(writeDxfInteger(at, value));
}

void DxfGroupWriter::point(int groupCode, double x, double y, double z) {
  char* const start = text_.spare(3 * (kCodeRoom + kDxfNumberRoom));
  if (start == nullptr) return;
  char* at = writeReal(start, groupCode, x);
  at = writeReal(at, groupCode + 10, y);
  at = writeReal(at, groupCode + 20, z);
  text_.grow(static_cast<std::size_t>(at - start));
}

void DxfGroupWriter::point2d(int groupCode, double x, double y) {
  char* const start = text_.spare(2 * (kCodeRoom + kDxfNumberRoom));
  if (start == nullptr) return;
  char* at = writeReal(start, groupCode, x);
  at = writeReal(at, groupCode + 10, y);
  text_.grow(static_cast<std::size_t>(at - start));
}

void DxfGroupWriter::handle(int groupCode, const AcDbHandle& handle) {
  char buffer[AcDbHandle::kStrSiz];
  handle.getIntoAsciiBuffer(buffer);
  plain(groupCode, buffer);
}

void DxfGroupWriter::item(const DxfItem& item) {
  switch (item.kind) {
    case AcDb::kDxfValueReal:
      real(item.code, item.reals[0]);
      break;
    case AcDb::kDxfValuePoint:
      if (item.dimensions == 2) {
        point2d(item.code, item.reals[0], item.reals[1]);
      } else {
        point(item.code, item.reals[0], item.reals[1], item.reals[2]);
      }
      break;
    case AcDb::kDxfValueInt16:
    case AcDb::kDxfValueInt32:
    case AcDb::kDxfValueInt64:
    case AcDb::kDxfValueBool:
      integer(item.code, item.integer);
      break;
    case AcDb::kDxfValueHandle:
    case AcDb::kDxfValueObjectId:
      plain(item.code, item.text.empty() ? std::string_view("0") : std::string_view(item.text));
      break;
    case AcDb::kDxfValueBinary: {
      static const char kDigits[] = "0123456789ABCDEF";
      char* at = startGroup(item.code, 2 * item.bytes.size());
      if (at == nullptr) break;
      for (std::uint8_t b : item.bytes) {
        *at++ = kDigits[b >> 4];
        *at++ = kDigits[b & 15];
      }
      endGroup(at);
      break;
    }
    case AcDb::kDxfValueString:
    case AcDb::kDxfValueUnknown:
      string(item.code, item.text);
      break;
  }
}
