// What the reader mended in a damaged file, counted by kind, and told in one line
// when the drawing opens.
#pragma once

#include <array>
#include <string>

class DxfRepairLog {
 public:
  enum Repair {
    kHandleTaken,         // a handle another record holds: the record got a new one
    kBadHandle,           // a handle that is no hexadecimal number: a new one
    kPointerByName,       // a name where a handle belongs, resolved
    kPointerDropped,      // a name where a handle belongs, naming nothing: dropped
    kBlockNamedByRecord,  // a BLOCK without a name took that of its block record
    kBlockNamed,          // a BLOCK without a name or record got a made-up name
    kBlockRecordMade,     // a BLOCK without its BLOCK_RECORD entry
    kLayoutLinked,        // a layout's link to its block record mended
    kLayoutBlockMade,     // a layout whose block record is missing got a new one
    kTableStart,          // table records without their TABLE
    kSectionStart,        // header variables without their SECTION
    kMissingEof,          // no EOF after the last section
    kEllipseAxesSwapped,  // an ELLIPSE whose ratio was above 1
    kCount
  };

  void note(Repair repair, long count = 1) { counts_[repair] += count; }
  long count(Repair repair) const { return counts_[repair]; }
  bool empty() const;
  // "Repaired while reading: 2 records whose handle was taken got new handles; ..."; empty when nothing was.
  std::string summary() const;

 private:
  std::array<long, kCount> counts_{};
};
