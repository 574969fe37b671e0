#include "platform/cad/dxf/dxf_code_page.h"

#include <iconv.h>
#include <strings.h>

#include <cerrno>
#include <cstdint>

#include "platform/cad/dxf/dxf_string_codec.h"

namespace {

struct CodePageName {
  const char* dxf;
  const char* iconv;
};

// The names DXF writers put in $DWGCODEPAGE, with glibc's name of each.
constexpr CodePageName kCodePages[] = {
    {"ANSI_874", "CP874"},     {"ANSI_932", "CP932"},     {"ANSI_936", "CP936"},     {"ANSI_949", "CP949"},
    {"ANSI_950", "CP950"},     {"ANSI_1250", "CP1250"},   {"ANSI_1251", "CP1251"},   {"ANSI_1253", "CP1253"},
    {"ANSI_1254", "CP1254"},   {"ANSI_1255", "CP1255"},   {"ANSI_1256", "CP1256"},   {"ANSI_1257", "CP1257"},
    {"ANSI_1258", "CP1258"},   {"ANSI_1361", "CP1361"},   {"DOS437", "CP437"},       {"DOS850", "CP850"},
    {"DOS852", "CP852"},       {"DOS855", "CP855"},       {"DOS857", "CP857"},       {"DOS860", "CP860"},
    {"DOS861", "CP861"},       {"DOS863", "CP863"},       {"DOS864", "CP864"},       {"DOS865", "CP865"},
    {"DOS866", "CP866"},       {"DOS869", "CP869"},       {"DOS932", "CP932"},       {"MACINTOSH", "MACINTOSH"},
    {"BIG5", "CP950"},         {"KSC5601", "CP949"},      {"JOHAB", "CP1361"},       {"GB2312", "CP936"},
    {"ISO8859-1", "ISO-8859-1"}, {"ISO8859-2", "ISO-8859-2"}, {"ISO8859-5", "ISO-8859-5"}, {"ISO8859-7", "ISO-8859-7"},
};

const char* const kEscapeCodePages[] = {"CP932", "CP950", "CP949", "CP1361", "CP936"};

const char* iconvNameOf(std::string_view dxfName) {
  while (!dxfName.empty() && (dxfName.back() == ' ' || dxfName.back() == '\t')) dxfName.remove_suffix(1);
  while (!dxfName.empty() && (dxfName.front() == ' ' || dxfName.front() == '\t')) dxfName.remove_prefix(1);
  for (const CodePageName& page : kCodePages) {
    if (dxfName.size() == std::char_traits<char>::length(page.dxf) &&
        ::strncasecmp(dxfName.data(), page.dxf, dxfName.size()) == 0) {
      return page.iconv;
    }
  }
  return nullptr;
}


}  // namespace

std::unique_ptr<DxfCodePage> DxfCodePage::openIconv(const char* name) {
  iconv_t descriptor = ::iconv_open("UTF-8", name);
  if (descriptor == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::unique_ptr<DxfCodePage>(new DxfCodePage(descriptor));
}

std::unique_ptr<DxfCodePage> DxfCodePage::open(std::string_view dxfName) {
  const char* name = iconvNameOf(dxfName);
  return name != nullptr ? openIconv(name) : nullptr;
}

std::unique_ptr<DxfCodePage> DxfCodePage::openForEscape(int n) {
  if (n < 1 || n > 5) return nullptr;
  return openIconv(kEscapeCodePages[n - 1]);
}

DxfCodePage::~DxfCodePage() { ::iconv_close(static_cast<iconv_t>(descriptor_)); }

bool DxfCodePage::appendUtf8(std::string& out, std::string_view bytes) {
  auto descriptor = static_cast<iconv_t>(descriptor_);
  ::iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  bool clean = true;
  std::size_t used = out.size();
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    // A character of these code pages takes at most four bytes in UTF-8.
    if (out.size() < used + inLeft * 4 + 16) out.resize(used + inLeft * 4 + 16);
    char* to = out.data() + used;
    std::size_t toLeft = out.size() - used;
    const std::size_t result = ::iconv(descriptor, &in, &inLeft, &to, &toLeft);
    const int error = errno;
    used = static_cast<std::size_t>(to - out.data());
    if (result != static_cast<std::size_t>(-1)) break;
    if (error == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // A byte that does not read here, or a character cut off at the end.
    clean = false;
    out.resize(used);
    appendWindows1252Byte(out, static_cast<unsigned char>(*in));
    used = out.size();
    ++in;
    --inLeft;
    ::iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  }
  // A code page that combines characters may hold the last one back until the end.
  if (out.size() < used + 16) out.resize(used + 16);
  char* to = out.data() + used;
  std::size_t toLeft = out.size() - used;
  ::iconv(descriptor, nullptr, nullptr, &to, &toLeft);
  out.resize(static_cast<std::size_t>(to - out.data()));
  return clean;
}

std::unique_ptr<DxfCodePageEncoder> DxfCodePageEncoder::open(std::string_view dxfName) {
  const char* name = iconvNameOf(dxfName);
  if (name == nullptr && dxfName.size() == 9 && ::strncasecmp(dxfName.data(), "ANSI_1252", 9) == 0) name = "CP1252";
  if (name == nullptr) return nullptr;
  iconv_t descriptor = ::iconv_open(name, "UTF-8");
  if (descriptor == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::unique_ptr<DxfCodePageEncoder>(new DxfCodePageEncoder(descriptor));
}

DxfCodePageEncoder::~DxfCodePageEncoder() { ::iconv_close(static_cast<iconv_t>(descriptor_)); }

bool DxfCodePageEncoder::append(std::string& out, char32_t character) {
  auto descriptor = static_cast<iconv_t>(descriptor_);
  ::iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  std::string utf8;
  appendUtf8(utf8, static_cast<std::uint32_t>(character));
  char* in = utf8.data();
  std::size_t inLeft = utf8.size();
  char bytes[16];
  char* to = bytes;
  std::size_t toLeft = sizeof bytes;
  // Only an exact conversion: not one iconv calls irreversible (a count above 0).
  if (::iconv(descriptor, &in, &inLeft, &to, &toLeft) != 0 || ::iconv(descriptor, nullptr, nullptr, &to, &toLeft) != 0 ||
      to == bytes) {
    return false;
  }
  out.append(bytes, static_cast<std::size_t>(to - bytes));
  return true;
}
