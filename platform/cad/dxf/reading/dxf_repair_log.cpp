#include "platform/cad/dxf/reading/dxf_repair_log.h"

#include <algorithm>

namespace {

struct Phrase {
  const char* one;
  const char* many;
};

// In the order of DxfRepairLog::Repair.
constexpr Phrase kPhrases[] = {
    {"record whose handle another record holds got a new one",
     "records whose handle another record holds got new ones"},
    {"record with a handle that is no number got a new one", "records with a handle that is no number got new ones"},
    {"name where a handle belongs was resolved", "names where a handle belongs were resolved"},
    {"name where a handle belongs named nothing and was dropped",
     "names where a handle belongs named nothing and were dropped"},
    {"block without a name took that of its block record", "blocks without a name took those of their block records"},
    {"block without a name got one", "blocks without a name got one each"},
    {"block without its block record got one", "blocks without their block records got one each"},
    {"layout's link to its block was mended", "layouts' links to their blocks were mended"},
    {"layout without its block got an empty one", "layouts without their blocks got empty ones"},
    {"table without its start was read as one", "tables without their starts were read as such"},
    {"section without its start was read as the header", "sections without their starts were read as the header"},
    {"missing EOF was supplied", "missing EOFs were supplied"},
    {"ellipse whose ratio was above 1 had its axes swapped", "ellipses whose ratio was above 1 had their axes swapped"},
};
static_assert(std::size(kPhrases) == DxfRepairLog::kCount);

}  // namespace

bool DxfRepairLog::empty() const {
  return std::all_of(counts_.begin(), counts_.end(), [](long count) { return count == 0; });
}

std::string DxfRepairLog::summary() const {
  std::string text;
  for (int repair = 0; repair < kCount; ++repair) {
    const long count = counts_[static_cast<std::size_t>(repair)];
    if (count == 0) continue;
    text += text.empty() ? "Repaired while reading: " : "; ";
    text += std::to_string(count) + " " + (count == 1 ? kPhrases[repair].one : kPhrases[repair].many);
  }
  if (!text.empty()) text += ".";
  return text;
}
