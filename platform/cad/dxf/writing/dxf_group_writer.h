// DxfGroupWriter: builds the text of a DXF file in memory, group by group. Codes are
// right-aligned in three columns as DXF writers customarily do; strings are caret
// escaped; reals get the fewest digits that read back exactly. Each group is written
// straight into the file's buffer, whose room is asked for once a group.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/cad/db/db_handle.h"
#include "platform/cad/dxf/dxf_text_buffer.h"

struct DxfItem;
class DxfTextSink;

class DxfGroupWriter {
 public:
  DxfGroupWriter() = default;

  void string(int code, std::string_view value);
  // A value written as it is (names and keywords known to be plain).
  void plain(int code, std::string_view value);
  void real(int code, double value);
  void integer(int code, std::int64_t value);
  void point(int code, double x, double y, double z);
  void point2d(int code, double x, double y);
  void handle(int code, const AcDbHandle& handle);
  // Any item as an object's filer made it.
  void item(const DxfItem& item);
  // Groups another writer wrote.
  void append(std::string_view groups) { text_.append(groups); }
  // Hands the text written so far to the sink once it holds at least bytes, and goes on
  // empty; false when memory ran out. Without a sink the text stays.
  void drainTo(DxfTextSink* sink) { sink_ = sink; }
  bool drain(std::size_t bytes);

  // The text written so far.
  std::string_view text() const { return text_.view(); }
  // True when memory ran out: the text lacks groups.
  bool failed() const { return text_.failed(); }
  DxfTextBuffer takeText() { return std::move(text_); }
  void reserve(std::size_t bytes) { text_.reserve(bytes); }
  // Empty again, the memory kept.
  void clear() {
    text_.clear();
    nonFiniteCode_ = 0;
  }
  // The code of the first real written that was not finite (no reader takes "nan"), or 0;
  // asking clears it.
  int takeNonFiniteCode() { return std::exchange(nonFiniteCode_, 0); }
  // Gives back a code taken, unless another was noted meanwhile.
  void keepNonFiniteCode(int code) {
    if (nonFiniteCode_ == 0) nonFiniteCode_ = code;
  }

 private:
  // Room for a group whose value takes up to valueBytes, its code written; null when
  // the memory cannot be had (the buffer then says it failed).
  char* startGroup(int code, std::size_t valueBytes);
  void endGroup(char* end);
  void noteReal(int code, double value);
  char* writeReal(char* at, int code, double value);

  DxfTextBuffer text_;
  int nonFiniteCode_ = 0;
  DxfTextSink* sink_ = nullptr;
};
