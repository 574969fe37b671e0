// What a save could not write in the form the file's version has, gathered while
// writing and told once afterwards: one line a kind, its records named with counts.
#pragma once

#include <map>
#include <string>
#include <vector>

class DxfSaveNotes {
 public:
  enum Kind {
    kNoR2000Records,  // records of a newer file, written as read
    kNoR2000Groups,   // groups of a newer file inside kept records, written as read
    kLongNames,       // names above the version's length, written whole
    kLongValues,      // string values above the version's length, written whole
    kLeftOut,         // records the file does not hold
    kAsPolylines,     // curves the file holds only as polylines
    kRenamed,         // names changed to fit the version
    kDropped,         // properties the file has no place for
    kKinds
  };

  void add(Kind kind, const std::string& what, long count = 1);
  // Adds the counts of other (notes gathered on another thread).
  void merge(const DxfSaveNotes& other);
  // The heading of a kind's line, when it says more than the default (a tolerance, say).
  void setHeading(Kind kind, std::string heading);
  bool empty() const;
  long count(Kind kind, const std::string& what) const;
  // One line a kind that holds anything, in the order of the kinds.
  std::vector<std::string> lines() const;

 private:
  std::map<std::string, long> counts_[kKinds];
  std::string headings_[kKinds];
};
