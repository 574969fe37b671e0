#include "platform/cad/dxf/reading/dxf_group_reader.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/cad/db/db_enums.h"
#include "platform/cad/dxf/dxf_code_page.h"
#include "platform/cad/dxf/dxf_number_text.h"

namespace {

constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A group code line: blanks, an optional '-', digits, blanks. False for anything else
// and for codes outside -5 .. 1071.
bool parseGroupCode(std::string_view text, int& code) {
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size && isBlank(text[i])) ++i;
  const bool negative = i < size && text[i] == '-';
  if (negative) ++i;
  const std::size_t firstDigit = i;
  int value = 0;
  for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value < 100000) value = value * 10 + (text[i] - '0');
  }
  if (i == firstDigit) return false;
  while (i < size && (isBlank(text[i]) || text[i] == '\r')) ++i;
  if (i != size) return false;
  code = negative ? -value : value;
  return code >= -5 && code <= 1071;
}

// The first '\n' in [p, end), or end. Values are mostly short: eight bytes at a time
// finds their end sooner than a call to memchr, which takes over for a long one.
const char* findNewline(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    for (int words = 0; end - p >= 8 && words < 4; ++words, p += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, p, sizeof word);
      word ^= kOnes * '\n';
      // A byte of the word that was '\n' is now zero: the lowest such byte sets its high bit.
      if (const std::uint64_t zeros = (word - kOnes) & ~word & kHighs) return p + (std::countr_zero(zeros) >> 3);
    }
  }
  const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

bool hasHighByte(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// The little-endian integer of width bytes at bytes.
std::uint64_t littleEndian(const unsigned char* bytes, int width) {
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

std::string dxfPlace(long line) {
  return line >= 0 ? "line " + std::to_string(line) : "byte offset " + std::to_string(-1 - line);
}

std::string dxfValuePlace(const DxfGroup& group) { return dxfPlace(group.line >= 0 ? group.line + 1 : group.line); }

DxfGroupReader::DxfGroupReader(std::string_view text) : DxfGroupReader(text, Encoding::kFromHeader) {}

DxfGroupReader::DxfGroupReader(std::string_view text, Encoding encoding) : text_(text) {
  if (text_.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    binary_ = true;
    pos_ = kBinarySentinel.size();
    // The first group is "0 SECTION": a code of two bytes leaves a second zero.
    twoByteCodes_ = text_.size() > pos_ + 1 && text_[pos_ + 1] == '\0';
  } else if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
    pos_ = 3;  // a UTF-8 byte-order mark
  }
  if (encoding == Encoding::kFromHeader) takeCodePageFromHeader();
}

DxfGroupReader::DxfGroupReader(std::string_view text, std::size_t begin, std::size_t end, std::string_view codePage)
    : text_(text.substr(0, end)), pos_(begin) {
  if (!codePage.empty()) {
    codePage_ = DxfCodePage::open(codePage);
    if (codePage_ != nullptr) codePageName_ = codePage;
  }
}

DxfGroupReader::~DxfGroupReader() = default;

void DxfGroupReader::unread() {
  if (!pushedBack_) return;
  pushedBack_ = false;
  pos_ = lastOffset_;
  if (!binary_) line_ = last_.line;
}

void DxfGroupReader::seek(std::size_t offset, long line) {
  pos_ = offset;
  line_ = line;
  pushedBack_ = false;
}

// Files before 2007 (AC1021) hold their text in the code page $DWGCODEPAGE names; later
// ones in UTF-8. Both variables stand in the HEADER, which opens the file.
void DxfGroupReader::takeCodePageFromHeader() {
  DxfGroupReader header(text_, Encoding::kAsItIs);
  DxfGroup group;
  if (!header.next(group) || group.code != 0 || group.value != "SECTION") return;
  if (!header.next(group) || group.code != 2 || trimDxfBlanks(group.value) != "HEADER") return;
  std::string version, codePage;
  std::string* wanted = nullptr;
  while (header.next(group) && group.code != 0) {
    if (wanted != nullptr && group.code != 9) *wanted = std::string(trimDxfBlanks(group.value));
    wanted = nullptr;
    if (group.code == 9 && group.value == "$ACADVER") wanted = &version;
    if (group.code == 9 && group.value == "$DWGCODEPAGE") wanted = &codePage;
  }
  if (version.size() == 6 && version >= "AC1021") return;
  if (!codePage.empty()) codePage_ = DxfCodePage::open(codePage);
  if (codePage_ != nullptr) codePageName_ = codePage;
}

std::string_view DxfGroupReader::readLine() {
  if (pos_ >= text_.size()) return {};
  const char* const begin = text_.data() + pos_;
  const char* const end = text_.data() + text_.size();
  const char* const newline = findNewline(begin, end);
  std::size_t length = static_cast<std::size_t>(newline - begin);
  pos_ += length + (newline != end ? 1 : 0);
  if (length > 0 && begin[length - 1] == '\r') --length;
  ++line_;
  return std::string_view(begin, length);
}

void DxfGroupReader::fail(long line, const std::string& what) {
  if (error_.empty()) error_ = dxfPlace(line) + ": " + what;
}

bool DxfGroupReader::next(DxfGroup& group) {
  if (pushedBack_) {
    pushedBack_ = false;
    group = last_;
    return true;
  }
  if (failed()) return false;
  lastOffset_ = pos_;
  if (binary_) return nextBinary(group);
  const long codeLine = line_;
  const int code = readPlainCode();
  return code >= 0 ? readValue(code, codeLine, group) : readOtherCode(codeLine, group);
}

// A code line of another shape: a sign, tabs, more blanks, or no number at all.
bool DxfGroupReader::readOtherCode(long codeLine, DxfGroup& group) {
  const std::string_view codeText = readLine();
  if (codeText.data() == nullptr) return false;
  int code = 0;
  if (parseGroupCode(codeText, code)) return readValue(code, codeLine, group);
  // Binary data that lacks the sentinel of a binary DXF file.
  if (codeLine == 1 &&
      (codeText.find('\x1a') != std::string_view::npos || text_.substr(0, 32).find('\0') != std::string_view::npos)) {
    fail(codeLine, "this is a binary file, but not a binary DXF file (it does not open with \"AutoCAD Binary DXF\")");
  } else {
    fail(codeLine, "bad group code '" + std::string(codeText.substr(0, 40)) + "'");
  }
  return false;
}

// Most code lines are blanks and a few digits: read without a search for the line's end.
int DxfGroupReader::readPlainCode() {
  const char* const begin = text_.data() + pos_;
  const char* const end = text_.data() + text_.size();
  const char* p = begin;
  while (p != end && *p == ' ') ++p;
  const char* const digits = p;
  int value = 0;
  while (p != end && p - digits < 4 && *p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
  if (p == digits || p == end || value > 1071) return -1;
  if (*p == '\r' && p + 1 != end) ++p;
  if (*p != '\n') return -1;
  pos_ += static_cast<std::size_t>(p + 1 - begin);
  ++line_;
  return value;
}

bool DxfGroupReader::readValue(int code, long codeLine, DxfGroup& group) {
  std::string_view value = readLine();
  if (value.data() == nullptr) {
    fail(codeLine, "the file ends after group code " + std::to_string(code) + ", without its value");
    return false;
  }
  // Record names carry no meaningful blanks; "ENDSEC " still ends a section.
  if (code == 0) value = trimDxfBlanks(value);
  // Only strings hold bytes outside ASCII.
  if (codePage_ != nullptr && hasHighByte(value)) value = inUtf8(value);
  keep(group, code, value, codeLine);
  return true;
}

// Both copies from the values in hand: a copy of last_ just written would wait for the
// stores to land.
void DxfGroupReader::keep(DxfGroup& group, int code, std::string_view value, long line) {
  group.code = code;
  group.value = value;
  group.line = line;
  last_.code = code;
  last_.value = value;
  last_.line = line;
}

std::string_view DxfGroupReader::inUtf8(std::string_view value) {
  converted_.clear();
  codePage_->appendUtf8(converted_, value);
  return made_.copy(converted_);
}

// A group of a binary file: its code in one byte (two from R13 on; in R12 the byte 255
// is followed by a code of two), then its value as its code's kind has it.
bool DxfGroupReader::nextBinary(DxfGroup& group) {
  const std::size_t start = pos_;
  if (pos_ >= text_.size()) return false;
  int code = 0;
  if (!readBinaryCode(code)) return false;
  std::string_view value;
  if (!readBinaryValue(code, start, value)) return false;
  keep(group, code, value, binaryPlace(start));
  return true;
}

bool DxfGroupReader::readBinaryCode(int& code) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
  const std::size_t start = pos_;
  int width = twoByteCodes_ ? 2 : 1;
  if (!twoByteCodes_ && bytes[pos_] == 255) {
    ++pos_;
    width = 2;
  }
  if (text_.size() - pos_ < static_cast<std::size_t>(width)) {
    fail(binaryPlace(start), "the file ends inside a group code");
    return false;
  }
  code = width == 1 ? bytes[pos_] : static_cast<std::int16_t>(littleEndian(bytes + pos_, 2));
  pos_ += static_cast<std::size_t>(width);
  return true;
}

bool DxfGroupReader::readBinaryValue(int code, std::size_t start, std::string_view& value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
  const std::size_t left = text_.size() - pos_;
  const AcDb::DxfValueKind kind = AcDb::dxfValueKind(code);
  int width = 0;
  switch (kind) {
    case AcDb::kDxfValueString:
    case AcDb::kDxfValueHandle:
    case AcDb::kDxfValueObjectId: {
      const void* end = std::memchr(text_.data() + pos_, '\0', left);
      if (end == nullptr) break;
      value = std::string_view(text_.data() + pos_, static_cast<std::size_t>(static_cast<const char*>(end) - text_.data()) - pos_);
      pos_ += value.size() + 1;
      if (code == 0) value = trimDxfBlanks(value);
      if (codePage_ != nullptr && kind == AcDb::kDxfValueString && hasHighByte(value)) value = inUtf8(value);
      return true;
    }
    case AcDb::kDxfValueBinary: {
      if (left == 0 || left - 1 < bytes[pos_]) break;
      const std::size_t length = bytes[pos_++];
      static const char kDigits[] = "0123456789ABCDEF";
      char* hex = made_.room(2 * length);
      for (std::size_t i = 0; i < length; ++i) {
        hex[2 * i] = kDigits[bytes[pos_ + i] >> 4];
        hex[2 * i + 1] = kDigits[bytes[pos_ + i] & 15];
      }
      pos_ += length;
      value = made_.keep(2 * length);
      return true;
    }
    case AcDb::kDxfValueReal:
    case AcDb::kDxfValuePoint:
    case AcDb::kDxfValueInt64:
      width = 8;
      break;
    case AcDb::kDxfValueInt32:
      width = 4;
      break;
    case AcDb::kDxfValueInt16:
      width = 2;
      break;
    case AcDb::kDxfValueBool:
      width = 1;
      break;
    case AcDb::kDxfValueUnknown:
      fail(binaryPlace(start), "bad group code " + std::to_string(code));
      return false;
  }
  if (width == 0 || left < static_cast<std::size_t>(width)) {
    fail(binaryPlace(start), "the file ends inside the value of group code " + std::to_string(code));
    return false;
  }
  const std::uint64_t raw = littleEndian(bytes + pos_, width);
  pos_ += static_cast<std::size_t>(width);
  char* text = made_.room(32);
  std::to_chars_result written{};
  if (kind == AcDb::kDxfValueReal || kind == AcDb::kDxfValuePoint) {
    double real = 0.0;
    static_assert(sizeof real == sizeof raw);
    std::memcpy(&real, &raw, sizeof real);
    written = std::to_chars(text, text + 32, real);
  } else if (width == 8) {
    written = std::to_chars(text, text + 32, static_cast<std::int64_t>(raw));
  } else if (width == 4) {
    written = std::to_chars(text, text + 32, static_cast<std::int32_t>(raw));
  } else if (width == 2) {
    written = std::to_chars(text, text + 32, static_cast<std::int16_t>(raw));
  } else {
    written = std::to_chars(text, text + 32, static_cast<unsigned>(raw));
  }
  value = made_.keep(static_cast<std::size_t>(written.ptr - text));
  return true;
}
