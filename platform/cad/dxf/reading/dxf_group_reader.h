// DxfGroupReader: walks a DXF file one group (code, value) at a time, text or binary.
// The values of a text file are views into its text, not copies; so are the strings
// of a binary file, whose numbers and binary chunks are turned once into the text a
// text file holds. Strings in the code page that a file before 2007 names
// ($DWGCODEPAGE) come out in UTF-8. Values stay valid while the text and the reader live.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/cad/dxf/reading/dxf_value_store.h"

class DxfCodePage;

struct DxfGroup {
  int code = 0;
  std::string_view value;  // without the line break
  // Where the group starts: in a text file the line of its code, counted from 1; in a
  // binary file -1 less its byte offset. dxfPlace words it.
  long line = 0;
};

// "line 12", or "byte offset 340" in a binary file.
std::string dxfPlace(long line);
// Where a group's value is: the line after its code in a text file.
std::string dxfValuePlace(const DxfGroup& group);

class DxfGroupReader {
 public:
  explicit DxfGroupReader(std::string_view text);
  // The groups of a text file from offset begin (where a group starts) up to end, strings
  // in the code page named (empty for none); lines are counted from 1 at begin.
  DxfGroupReader(std::string_view text, std::size_t begin, std::size_t end, std::string_view codePage);
  ~DxfGroupReader();
  DxfGroupReader(const DxfGroupReader&) = delete;
  DxfGroupReader& operator=(const DxfGroupReader&) = delete;

  // False at the end of the text, and on damage (then error() says why, and where).
  bool next(DxfGroup& group);
  // The group just read comes again at the next call (one step back only).
  void pushBack() { pushedBack_ = true; }
  bool atEnd() const { return !pushedBack_ && pos_ >= text_.size(); }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Where the reader stands (the next group to read), as DxfGroup::line.
  long line() const { return binary_ ? binaryPlace(pos_) : line_; }
  // Where the file ends (for "the file ends" messages), as DxfGroup::line.
  long lastLine() const { return binary_ ? binaryPlace(text_.size()) : line_ > 1 ? line_ - 1 : 1; }
  std::size_t offset() const { return pos_; }
  bool binary() const { return binary_; }
  // Goes on from offset (where a group starts) as line line; nothing pushed back.
  void seek(std::size_t offset, long line);
  // The code page the strings are turned from, as $DWGCODEPAGE names it; empty for none.
  const std::string& codePage() const { return codePageName_; }
  // Takes back a group pushed back: the next call reads it from the text again.
  void unread();
  // About how many records the file holds, judged by its size: a little more than an
  // entity of the usual kinds takes.
  std::size_t expectedRecords() const { return text_.size() / (binary_ ? 100 : 160); }

 private:
  enum class Encoding { kFromHeader, kAsItIs };
  DxfGroupReader(std::string_view text, Encoding encoding);
  static long binaryPlace(std::size_t offset) { return -1 - static_cast<long>(offset); }

  void takeCodePageFromHeader();
  // The next line without its line break; no data at the end of the text.
  std::string_view readLine();
  // The code of a line of blanks and digits, or -1.
  int readPlainCode();
  bool readOtherCode(long codeLine, DxfGroup& group);
  bool readValue(int code, long codeLine, DxfGroup& group);
  bool nextBinary(DxfGroup& group);
  bool readBinaryCode(int& code);
  bool readBinaryValue(int code, std::size_t start, std::string_view& value);
  std::string_view inUtf8(std::string_view value);
  void keep(DxfGroup& group, int code, std::string_view value, long line);
  void fail(long line, const std::string& what);

  std::string_view text_;
  std::size_t pos_ = 0;
  long line_ = 1;
  bool binary_ = false;
  bool twoByteCodes_ = false;  // binary files of R13 and later
  DxfGroup last_;
  std::size_t lastOffset_ = 0;  // where last_ starts
  bool pushedBack_ = false;
  std::string error_;
  std::unique_ptr<DxfCodePage> codePage_;  // null: UTF-8, or the string codec's own reading
  std::string codePageName_;
  DxfValueStore made_;
  std::string converted_;
};
