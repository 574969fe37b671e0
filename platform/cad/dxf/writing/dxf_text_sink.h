// DxfTextSink: where the text of a DXF file goes as it is written, piece after piece in
// the order of the file: a buffer in memory, or the file itself, so that a large
// drawing's text need not be held whole before it is written out.
#pragma once

#include <string>
#include <string_view>

#include "platform/cad/dxf/dxf_text_buffer.h"

// Why a text was not made: memory ran out.
inline constexpr const char* kDxfNoMemoryForText = "not enough memory for the text of the drawing";

// A sink that fails keeps taking text (and drops it): whoever makes the text finishes,
// so that a fault of what the text is made from is told before one of where it goes.
class DxfTextSink {
 public:
  virtual ~DxfTextSink() = default;
  virtual void put(std::string_view text) = 0;
  // Why text was dropped; empty when none was.
  virtual std::string failure() const = 0;
};

// The text into a buffer in memory.
class DxfBufferSink : public DxfTextSink {
 public:
  explicit DxfBufferSink(DxfTextBuffer& buffer) : buffer_(buffer) {}
  void put(std::string_view text) override { buffer_.append(text); }
  std::string failure() const override { return buffer_.failed() ? kDxfNoMemoryForText : ""; }

 private:
  DxfTextBuffer& buffer_;
};
