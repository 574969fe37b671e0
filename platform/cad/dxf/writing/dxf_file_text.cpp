#include "platform/cad/dxf/writing/dxf_file_text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "platform/cad/dxf/dxf_code_page.h"
#include "platform/cad/dxf/dxf_string_codec.h"

namespace {

// ANSI_1252 first: it is what the file would say anyway; the pages of one script
// before those of several.
constexpr const char* kCandidates[] = {"ANSI_1252", "ANSI_1250", "ANSI_1251", "ANSI_1253", "ANSI_1254",
                                       "ANSI_1255", "ANSI_1256", "ANSI_1257", "ANSI_1258", "ANSI_874",
                                       "ANSI_932",  "ANSI_936",  "ANSI_949",  "ANSI_950"};

struct Escape {
  std::size_t length = 0;  // 0: no escape here
  char32_t character = 0;
};

long hexUnit(std::string_view text, std::size_t at) {
  if (at + 7 > text.size() || text.compare(at, 3, "\\U+") != 0) return -1;
  long unit = 0;
  for (std::size_t i = at + 3; i < at + 7; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

// The escape at text[at]: "\U+XXXX" of a character beyond ASCII, two of them for one
// beyond 16 bits.
Escape escapeAt(std::string_view text, std::size_t at) {
  const long unit = hexUnit(text, at);
  if (unit < 0x80 || (unit >= 0xDC00 && unit <= 0xDFFF)) return {};
  if (unit < 0xD800 || unit > 0xDBFF) return {7, static_cast<char32_t>(unit)};
  const long low = hexUnit(text, at + 7);
  if (low < 0xDC00 || low > 0xDFFF) return {};
  return {14, static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00))};
}

// The group code of the value that holds text[at] (the line before its line).
int codeOfValueAt(std::string_view text, std::size_t at) {
  const std::size_t valueLine = text.rfind('\n', at);
  if (valueLine == std::string_view::npos || valueLine == 0) return -1;
  const std::size_t codeLine = text.rfind('\n', valueLine - 1);
  const std::size_t from = codeLine == std::string_view::npos ? 0 : codeLine + 1;
  int code = 0;
  bool digits = false;
  for (std::size_t i = from; i < valueLine; ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      code = code * 10 + (text[i] - '0');
      digits = true;
    } else if (text[i] != ' ' && text[i] != '\r') {
      return -1;
    }
  }
  return digits ? code : -1;
}

bool isNameCode(int code) { return code == 2 || code == 6 || code == 7 || code == 8; }

// The characters of the code page, those it lacks kept out: none of their bytes may
// end or break a line.
class HeldCharacters {
 public:
  explicit HeldCharacters(const char* codePage) : encoder_(DxfCodePageEncoder::open(codePage)) {}

  // The bytes of the character, or null when the page does not hold it.
  const std::string* bytesOf(char32_t character) {
    auto found = bytes_.find(character);
    if (found == bytes_.end()) {
      std::string bytes;
      bool held = encoder_ != nullptr && encoder_->append(bytes, character);
      for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) held = false;
      }
      found = bytes_.emplace(character, held ? bytes : std::string()).first;
    }
    return found->second.empty() ? nullptr : &found->second;
  }

 private:
  std::unique_ptr<DxfCodePageEncoder> encoder_;
  std::map<char32_t, std::string> bytes_;
};

// True when bytes of the line would read as UTF-8: a reader of ANSI_1252 that takes
// UTF-8 where it finds it (as this system's string codec does) would read other characters.
bool looksLikeUtf8(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    std::uint32_t cp = 0;
    if (static_cast<unsigned char>(line[i]) >= 0x80 && decodeUtf8(line, i, cp) > 0) return true;
  }
  return false;
}

// The value line with the escapes of characters the page holds turned into its bytes.
std::string encodedLine(std::string_view line, HeldCharacters& page, bool windows1252) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    const Escape escape = line[i] == '\\' ? escapeAt(line, i) : Escape();
    const std::string* bytes = escape.length > 0 ? page.bytesOf(escape.character) : nullptr;
    if (bytes != nullptr) {
      out += *bytes;
      i += escape.length;
    } else {
      out += line[i++];
    }
  }
  return windows1252 && looksLikeUtf8(out) ? std::string(line) : out;
}

// The text with the escapes the page holds turned into its bytes, line by line.
DxfTextBuffer encoded(std::string_view text, const std::string& codePage) {
  HeldCharacters page(codePage.c_str());
  const bool windows1252 = codePage == "ANSI_1252";
  DxfTextBuffer out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at)) {
    const std::size_t lineBreak = text.rfind('\n', at);
    const std::size_t start = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
    const std::size_t end = std::min(text.find('\n', at), text.size());
    out.append(text.substr(copied, start - copied));
    out.append(encodedLine(text.substr(start, end - start), page, windows1252));
    copied = end;
    at = end;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

DxfCodePageChoice chooseDxfCodePage(std::string_view body) {
  std::set<char32_t> names;
  std::set<char32_t> all;
  for (std::size_t at = body.find('\\'); at != std::string_view::npos; at = body.find('\\', at + 1)) {
    const Escape escape = escapeAt(body, at);
    if (escape.length == 0) continue;
    all.insert(escape.character);
    if (isNameCode(codeOfValueAt(body, at))) names.insert(escape.character);
  }
  DxfCodePageChoice choice;
  if (names.empty()) return choice;
  std::size_t mostHeld = 0;
  for (const char* candidate : kCandidates) {
    HeldCharacters page(candidate);
    bool holdsNames = true;
    for (char32_t character : names) holdsNames = holdsNames && page.bytesOf(character) != nullptr;
    if (!holdsNames) continue;
    std::size_t held = 0;
    for (char32_t character : all) held += page.bytesOf(character) != nullptr ? 1 : 0;
    if (!choice.encoded || held > mostHeld) {
      choice = {candidate, true};
      mostHeld = held;
    }
    if (choice.name == "ANSI_1252") break;
  }
  return choice;
}

bool finishDxfText(DxfGroupWriter& header, DxfGroupWriter& body, const DxfCodePageChoice& codePage, DxfTextBuffer& text,
                   std::string& message) {
  const int headerCode = header.takeNonFiniteCode();
  const int bodyCode = body.takeNonFiniteCode();
  if (headerCode != 0 || bodyCode != 0) {
    message = dxfNonFiniteMessage(headerCode != 0 ? headerCode : bodyCode);
    return false;
  }
  text = body.takeText();
  text.prepend(header.text());
  if (!text.failed() && codePage.encoded) text = encoded(text.view(), codePage.name);
  if (text.failed()) {
    message = kDxfNoMemoryForText;
    return false;
  }
  return true;
}

void DxfCodePageSink::put(std::string_view text) {
  if (!codePage_.encoded) {
    sink_.put(text);
    return;
  }
  const DxfTextBuffer converted = encoded(text, codePage_.name);
  if (converted.failed()) failed_ = true;
  if (!failed_) sink_.put(converted.view());
}

std::string dxfNonFiniteMessage(int code) {
  return "cannot write the drawing: it holds a number that is not finite (group code " + std::to_string(code) + ")";
}
