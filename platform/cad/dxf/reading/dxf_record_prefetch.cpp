#include "platform/cad/dxf/reading/dxf_record_prefetch.h"

#include <algorithm>
#include <cstring>

#include "platform/cad/dxf/dxf_task_runner.h"
#include "platform/cad/dxf/reading/dxf_group_items.h"

namespace {

// A piece: enough text that handing it over costs little, little enough that the
// pieces in work take a few megabytes.
constexpr std::size_t kPieceBytes = std::size_t{64} << 10;
// A piece this long holds a record larger than pieces are (or no record start at all):
// the reader takes it, holding no more of it than it holds of any record.
constexpr std::size_t kLongestPiece = 16 * kPieceBytes;
constexpr std::size_t kFewestBytes = std::size_t{1} << 20;

// True when the line at p (a line start) is a group code 0: blanks, "0", a line break.
bool isCodeZeroLine(const char* p, const char* end) {
  while (p != end && *p == ' ') ++p;
  if (p == end || *p != '0') return false;
  ++p;
  if (p != end && *p == '\r') ++p;
  return p != end && *p == '\n';
}

const char* nextLine(const char* p, const char* end) {
  const void* newline = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
  return newline != nullptr ? static_cast<const char*>(newline) + 1 : end;
}

// The first line start at or after offset where a record starts: a code 0 line whose
// value is a name in capitals. In a file that reads, a value line cannot be followed
// by a line that is no group code, so this is a group's start; in one that does not,
// the pieces do not meet and the reader takes over.
std::size_t recordStartFrom(std::string_view text, std::size_t offset) {
  const char* const end = text.data() + text.size();
  const char* p = text.data() + offset;
  if (offset > 0 && p[-1] != '\n') p = nextLine(p, end);
  while (p != end) {
    const char* const value = nextLine(p, end);
    if (isCodeZeroLine(p, end) && value != end && *value >= 'A' && *value <= 'Z') break;
    p = value;
  }
  return static_cast<std::size_t>(p - text.data());
}

}  // namespace

// The records of one piece of the text, as a worker split them.
struct DxfRecordPrefetch::Piece {
  struct Entry {
    std::size_t firstGroup;  // its start group in groups; its own groups follow
    std::size_t groupCount;
    bool itemsReady;
  };
  std::size_t begin = 0, end = 0;
  std::vector<DxfGroup> groups;
  std::vector<Entry> records;
  std::vector<std::vector<DxfItem>> items;  // by record; their memory serves the next pieces
  std::unique_ptr<DxfGroupReader> reader;   // holds the strings it turned from the code page
  long lines = 0;                           // lines from begin to end
  bool sound = true;                        // false: read it group by group
  bool endsSection = false;                 // its last record is an ENDSEC
  std::size_t after = 0;                    // then where the text after it starts
  long afterLine = 0;                       // and its line, counted from 1 at begin
};

bool DxfRecordPrefetch::worthIt(std::size_t bytes) {
  return bytes >= kFewestBytes && DxfTaskRunner::defaultWorkers() > 1;
}

DxfRecordPrefetch::DxfRecordPrefetch(std::string_view text, std::size_t begin, long line, std::string codePage)
    : text_(text),
      begin_(begin),
      codePage_(std::move(codePage)),
      pieceCount_(begin < text.size() ? (text.size() - begin + kPieceBytes - 1) / kPieceBytes : 1),
      offset_(begin),
      line_(line) {
  const std::size_t workers = DxfTaskRunner::defaultWorkers();
  const std::size_t window = 3 * workers;
  pieces_.resize(std::min(window, pieceCount_));
  runner_ = std::make_unique<DxfTaskRunner>(pieceCount_, window, workers, [this](std::size_t number, std::size_t) {
    split(pieces_[number % pieces_.size()], number);
  });
}

DxfRecordPrefetch::~DxfRecordPrefetch() { runner_->stop(); }

std::size_t DxfRecordPrefetch::pieceStart(std::size_t number) const {
  if (number == 0) return begin_;
  if (number >= pieceCount_) return text_.size();
  return recordStartFrom(text_, begin_ + number * kPieceBytes);
}

void DxfRecordPrefetch::split(Piece& piece, std::size_t number) const {
  piece.begin = pieceStart(number);
  piece.end = std::max(piece.begin, pieceStart(number + 1));
  piece.groups.clear();
  piece.records.clear();
  piece.sound = piece.end - piece.begin <= kLongestPiece;
  piece.endsSection = false;
  if (!piece.sound) return;
  piece.reader = std::make_unique<DxfGroupReader>(text_, piece.begin, piece.end, codePage_);
  DxfGroupReader& reader = *piece.reader;
  // A code page this thread cannot open would leave its strings unturned.
  if (reader.codePage() != codePage_) {
    piece.sound = false;
    return;
  }
  DxfGroup group;
  std::string error;
  while (!reader.atEnd()) {
    if (!reader.next(group) || group.code != 0) {
      piece.sound = false;
      return;
    }
    Piece::Entry entry{piece.groups.size(), 0, false};
    piece.groups.push_back(group);
    // An ENDSEC has no groups: what follows it is read at the top level.
    if (group.value == "ENDSEC") {
      piece.records.push_back(entry);
      piece.endsSection = true;
      piece.after = reader.offset();
      piece.afterLine = reader.line();
      break;
    }
    while (reader.next(group)) {
      if (group.code == 0) {
        reader.pushBack();
        break;
      }
      piece.groups.push_back(group);
    }
    if (reader.failed()) {
      piece.sound = false;
      return;
    }
    entry.groupCount = piece.groups.size() - entry.firstGroup - 1;
    if (piece.items.size() <= piece.records.size()) piece.items.emplace_back();
    std::vector<DxfItem>& items = piece.items[piece.records.size()];
    items.clear();
    items.reserve(entry.groupCount);
    const DxfGroup* first = piece.groups.data() + entry.firstGroup + 1;
    // A value that does not fit its code, or a name where a handle belongs, is the
    // reader's to tell or mend.
    entry.itemsReady = appendDxfItems(first, first + entry.groupCount, items, error);
    piece.records.push_back(entry);
  }
  piece.lines = reader.line() - 1;
  // The text ends inside the section: the reader tells where.
  if (!piece.endsSection && piece.end == text_.size()) piece.sound = false;
}

bool DxfRecordPrefetch::takePiece() {
  if (current_ >= pieceCount_) return false;
  runner_->waitFor(current_);
  const Piece& piece = pieces_[current_ % pieces_.size()];
  if (!piece.sound) return false;
  holding_ = true;
  nextRecord_ = 0;
  return true;
}

bool DxfRecordPrefetch::next(DxfRecord& record) {
  if (ended_) return false;
  for (;;) {
    if (!holding_ && !takePiece()) {
      ended_ = true;
      return false;
    }
    Piece& piece = pieces_[current_ % pieces_.size()];
    if (nextRecord_ < piece.records.size()) {
      const std::size_t index = nextRecord_++;
      const Piece::Entry& entry = piece.records[index];
      const long shift = line_ - 1;  // the piece counted its lines from 1
      record.start = piece.groups[entry.firstGroup];
      record.start.line += shift;
      const auto first = piece.groups.begin() + static_cast<long>(entry.firstGroup) + 1;
      record.groups.assign(first, first + static_cast<long>(entry.groupCount));
      for (DxfGroup& group : record.groups) group.line += shift;
      record.itemsReady = entry.itemsReady;
      if (entry.itemsReady) record.items.swap(piece.items[index]);
      if (piece.endsSection && nextRecord_ == piece.records.size()) {
        offset_ = piece.after;
        line_ += piece.afterLine - 1;
        ended_ = true;
      }
      return true;
    }
    offset_ = piece.end;
    line_ += piece.lines;
    runner_->release(current_);
    holding_ = false;
    ++current_;
  }
}
