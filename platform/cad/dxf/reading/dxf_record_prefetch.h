// DxfRecordPrefetch: the records of a large section of a text file split into groups and
// their numbers parsed on the machine's cores, ahead of the reader that takes them in
// order. The text is cut into pieces where a record starts ("0" on a line, a name on the
// next); each piece is read by its own group reader. The records come out as the file's
// own reader would read them: a piece that does not end where the next one starts (a
// damaged file), or that holds damage itself, is left to that reader, from the start of
// the piece on, so its messages stay the same.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cad/db/filing/dxf_item_filer.h"
#include "platform/cad/dxf/reading/dxf_group_reader.h"

class DxfTaskRunner;

// A record: its "0 NAME" group, the groups after it, and, where they parsed, its items.
struct DxfRecord {
  DxfGroup start;
  std::vector<DxfGroup> groups;
  std::vector<DxfItem> items;
  bool itemsReady = false;  // items are those of all groups
};

class DxfRecordPrefetch {
 public:
  // Only a section of this size or more is worth the threads.
  static bool worthIt(std::size_t bytes);

  // The records of text from offset begin, a record's start on line `line`, strings in
  // the code page named (empty for none), up to the ENDSEC that ends their section.
  DxfRecordPrefetch(std::string_view text, std::size_t begin, long line, std::string codePage);
  ~DxfRecordPrefetch();
  DxfRecordPrefetch(const DxfRecordPrefetch&) = delete;
  DxfRecordPrefetch& operator=(const DxfRecordPrefetch&) = delete;

  // The next record (its groups' lines counted in the whole file); false where the text
  // must be read group by group from here on: offset() and line() then say where. After
  // an ENDSEC they say where the text after it starts, and no record follows.
  bool next(DxfRecord& record);
  std::size_t offset() const { return offset_; }
  long line() const { return line_; }
  // True once next() gave the ENDSEC or gave up.
  bool ended() const { return ended_; }

 private:
  struct Piece;

  void split(Piece& piece, std::size_t number) const;
  std::size_t pieceStart(std::size_t number) const;
  bool takePiece();

  std::string_view text_;
  std::size_t begin_;
  std::string codePage_;
  std::size_t pieceCount_;
  std::vector<Piece> pieces_;  // a ring of those in work
  std::unique_ptr<DxfTaskRunner> runner_;
  std::size_t current_ = 0;     // the piece records come from
  bool holding_ = false;        // the current piece is taken
  std::size_t nextRecord_ = 0;  // in the current piece
  std::size_t offset_;          // where the records taken so far end
  long line_;
  bool ended_ = false;
};
