// Records of a drawing read from a file that the reader mends or adds once everything
// is read: the owners of dictionary entries, the links of layouts to their blocks and
// the text styles texts name. The reader notes while reading what they need, so that
// none of them looks through every object of the drawing.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/cad/db/db_database.h"
#include "platform/cad/dxf/reading/dxf_repair_log.h"

struct DxfReadNotes {
  std::vector<AcDbObjectId> dictionaries;  // DICTIONARY records, of the class or kept
  std::vector<AcDbObjectId> layouts;       // LAYOUT records (kept)
  // Handle of a layout -> handle of the block record that names it (340).
  std::unordered_map<std::string, std::string> recordOfLayout;
  AcDbObjectId styleTable;                        // the STYLE table (kept), if the file has one
  std::set<std::string> listedStyles;             // the names of its records, in capitals
  std::map<std::string, std::string> usedStyles;  // the text styles texts name: in capitals -> as first named
};

// The name in capitals, as styles are compared.
std::string dxfNameInCapitals(std::string_view name);

// Objects that name no owner (older files in the shape of R2000 leave it out) take as
// owner the dictionary that lists them.
void adoptDictionaryEntries(AcDbDatabase& db, const DxfReadNotes& notes);

// Each LAYOUT names (330 in its AcDbLayout part) the block record of its space. A link
// to nothing of the kind is mended: to the block record that names the layout, to
// *Model_Space for the model's layout, to a paper space no layout has, else to a new,
// empty paper space.
void mendLayoutLinks(AcDbDatabase& db, const DxfReadNotes& notes, DxfRepairLog& log);

// Text styles that texts name and the STYLE table lacks (files before R13 need not list
// them) are added to it, as plain styles of the font "txt".
void addMissingTextStyles(AcDbDatabase& db, const DxfReadNotes& notes);
