#include "platform/cad/dxf/writing/dxf_save_notes.h"

namespace {

// A line names this many kinds at most; a drawing from a newer program can bring dozens.
constexpr std::size_t kMostNamed = 12;

const char* defaultHeading(DxfSaveNotes::Kind kind) {
  switch (kind) {
    case DxfSaveNotes::kNoR2000Records:
      return "Written as read, though DXF R2000 has no such records (programs reading R2000 may skip them)";
    case DxfSaveNotes::kNoR2000Groups:
      return "Written as read, though DXF R2000 has no such groups (records holding them)";
    case DxfSaveNotes::kLongNames:
      return "Names longer than the 255 characters DXF R2000 allows, written whole";
    case DxfSaveNotes::kLongValues:
      return "Strings longer than the 255 characters DXF R2000 allows in a value, written whole";
    case DxfSaveNotes::kLeftOut:
      return "Left out of the DXF R12 file, which has no such records";
    case DxfSaveNotes::kAsPolylines:
      return "Written to the DXF R12 file as polylines";
    case DxfSaveNotes::kRenamed:
      return "Names changed to fit DXF R12 (31 characters of A-Z 0-9 $ - _)";
    case DxfSaveNotes::kDropped:
      return "Dropped from the DXF R12 file, which has no place for them";
    case DxfSaveNotes::kKinds:
      break;
  }
  return "";
}

}  // namespace

void DxfSaveNotes::add(Kind kind, const std::string& what, long count) { counts_[kind][what] += count; }

void DxfSaveNotes::merge(const DxfSaveNotes& other) {
  for (int kind = 0; kind < kKinds; ++kind) {
    for (const auto& [what, count] : other.counts_[kind]) counts_[kind][what] += count;
  }
}

void DxfSaveNotes::setHeading(Kind kind, std::string heading) { headings_[kind] = std::move(heading); }

bool DxfSaveNotes::empty() const {
  for (const auto& counts : counts_) {
    if (!counts.empty()) return false;
  }
  return true;
}

long DxfSaveNotes::count(Kind kind, const std::string& what) const {
  const auto found = counts_[kind].find(what);
  return found != counts_[kind].end() ? found->second : 0;
}

std::vector<std::string> DxfSaveNotes::lines() const {
  std::vector<std::string> lines;
  for (int kind = 0; kind < kKinds; ++kind) {
    if (counts_[kind].empty()) continue;
    std::string line = headings_[kind].empty() ? defaultHeading(static_cast<Kind>(kind)) : headings_[kind];
    line += ": ";
    std::size_t named = 0;
    for (const auto& [what, count] : counts_[kind]) {
      if (named == kMostNamed) break;
      if (named++ > 0) line += ", ";
      line += std::to_string(count) + " " + what;
    }
    if (counts_[kind].size() > named) line += " and " + std::to_string(counts_[kind].size() - named) + " kinds more";
    lines.push_back(line + ".");
  }
  return lines;
}
