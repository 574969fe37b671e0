// The end of a save, which the R2000 and R12 writers share: the code page of the file,
// and its text made of the header (written last, as it names what the body holds) and
// the body.
//
// Strings are written as ASCII with "\U+XXXX" escapes for the characters beyond it,
// which is how a file in ANSI_1252 carries them. But readers such as ezdxf's take the
// escapes in a name as they stand, and refuse the drawing when they meet a backslash in
// a layer name. So where the drawing's names (group codes 2, 6, 7, 8) hold escapes, the
// file is written in an ANSI code page that holds every character of its names
// (ANSI_1252 when it does; else the one that holds most of the other characters, pages
// of one script before those of several), and the characters that page holds go as its
// bytes; the rest stay escapes.
#pragma once

#include <string>
#include <string_view>

#include "platform/cad/dxf/dxf_text_buffer.h"
#include "platform/cad/dxf/writing/dxf_group_writer.h"
#include "platform/cad/dxf/writing/dxf_text_sink.h"

struct DxfCodePageChoice {
  std::string name = "ANSI_1252";  // for $DWGCODEPAGE
  bool encoded = false;            // escapes the page holds become its bytes
};

// The code page for a file whose names (group codes 2, 6, 7, 8) are those of the text:
// the whole body, or the tables and blocks that name what the rest refers to.
DxfCodePageChoice chooseDxfCodePage(std::string_view text);

// Passes text on to the sink in the chosen code page. Each piece must end at a line's
// end, as group writers hand them on.
class DxfCodePageSink : public DxfTextSink {
 public:
  DxfCodePageSink(DxfTextSink& sink, const DxfCodePageChoice& codePage) : sink_(sink), codePage_(codePage) {}
  void put(std::string_view text) override;
  std::string failure() const override { return failed_ ? kDxfNoMemoryForText : sink_.failure(); }

 private:
  DxfTextSink& sink_;
  const DxfCodePageChoice& codePage_;
  bool failed_ = false;
};

// Why a drawing holding a number that is not finite (first met at the group code) is
// not written.
std::string dxfNonFiniteMessage(int code);

// The text of the file, the header before the body, in the chosen code page. False,
// with a message, when either holds a number that is not finite or memory ran out.
bool finishDxfText(DxfGroupWriter& header, DxfGroupWriter& body, const DxfCodePageChoice& codePage, DxfTextBuffer& text,
                   std::string& message);
