// DxfCodePage: text in a code page that a DXF file before 2007 names in $DWGCODEPAGE
// (ANSI_949, ANSI_932, DOS437, ...) or that a "\M+n" escape names, turned into UTF-8
// with the C library's iconv. A byte that does not read in the code page is taken as
// Windows-1252, as the string codec takes bytes that are not UTF-8.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class DxfCodePage {
 public:
  // Null for ANSI_1252 (the string codec reads it: UTF-8 where the bytes are UTF-8,
  // else Windows-1252), for names not known and for conversions this system lacks.
  static std::unique_ptr<DxfCodePage> open(std::string_view dxfName);
  // The code page of a "\M+n" escape: 1 Shift-JIS (932), 2 Big5 (950), 3 Wansung
  // (949), 4 Johab (1361), 5 GB2312 (936); null for another n.
  static std::unique_ptr<DxfCodePage> openForEscape(int n);

  ~DxfCodePage();
  DxfCodePage(const DxfCodePage&) = delete;
  DxfCodePage& operator=(const DxfCodePage&) = delete;

  // False when some byte did not read in the code page (it is still appended).
  bool appendUtf8(std::string& out, std::string_view bytes);

 private:
  explicit DxfCodePage(void* descriptor) : descriptor_(descriptor) {}
  static std::unique_ptr<DxfCodePage> openIconv(const char* name);

  void* descriptor_;
};

// Characters into the bytes of a code page a DXF file before 2007 may name, ANSI_1252
// among them: the way back of DxfCodePage.
class DxfCodePageEncoder {
 public:
  // Null for a name not known or a conversion this system lacks.
  static std::unique_ptr<DxfCodePageEncoder> open(std::string_view dxfName);

  ~DxfCodePageEncoder();
  DxfCodePageEncoder(const DxfCodePageEncoder&) = delete;
  DxfCodePageEncoder& operator=(const DxfCodePageEncoder&) = delete;

  // The bytes of the character (a code point) appended to out; false, appending
  // nothing, when the code page has no such character.
  bool append(std::string& out, char32_t character);

 private:
  explicit DxfCodePageEncoder(void* descriptor) : descriptor_(descriptor) {}

  void* descriptor_;
};
