// Names of a DXF R12 file: at most 31 characters of A-Z, 0-9, '$', '-' and '_'
// (an anonymous block's begins with '*'). Each name of the drawing gets one such
// name, kept for every mention, and no two names of a table get the same one.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

class DxfR12Names {
 public:
  static constexpr std::size_t kMaxLength = 31;

  // The R12 name of a name of the table; the same for the same name (in any case).
  const std::string& of(std::string_view name);
  // Names changed beyond their case.
  long changed() const { return changed_; }

 private:
  std::string fitted(std::string_view name) const;
  std::string unique(std::string candidate) const;

  std::map<std::string, std::string> byName_;  // by the name in capitals
  std::set<std::string> taken_;
  long changed_ = 0;
};
